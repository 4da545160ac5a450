#include "model/objects/TEntita.h"

#include "model/base/ModelContext.h"

namespace zentaro {

const FieldTable& TEntita::Fields() {
    static const FieldTable table = FieldTable::Build<TEntita>(nullptr, [](FieldTableBuilder<TEntita>& t) {
        t.ClassToken(103);
        t.XmlElement("ENTITY");
        t.Binary(1000, &TEntita::TABLENAME);
        t.Binary(1001, &TEntita::POSITION);
        t.Binary(1002, &TEntita::GENERATE);
        t.Binary(1003, &TEntita::DEPENDENT);
        t.Binary(1004, &TEntita::DESCRIPTION);
        t.Binary(1011, &TEntita::NOTES);
        t.Binary(1005, &TEntita::USERTRIGGER);
        t.Binary(1006, &TEntita::STORAGE);
        t.Binary(1007, &TEntita::COLOR);
        t.Binary(1008, &TEntita::CORRECTION);
        t.Binary(1010, &TEntita::PKCONSTRAINT);
        t.BinaryUserVariables(1009);

        t.Xml("TABLENAME", &TEntita::TABLENAME, XmlForm::Text, {"PHNAME"});
        t.Xml("DEPENDENT", &TEntita::DEPENDENT, XmlForm::Bool);
        t.Xml("POSITION", &TEntita::POSITION, XmlForm::Point, {"POS"});
        t.Xml("GENERATE", &TEntita::GENERATE, XmlForm::Bool, {"LGENER"});
        t.Xml("USERTRIGGER", &TEntita::USERTRIGGER, XmlForm::CData, {"TRIGGERUSER"});
        t.Xml("STORAGE", &TEntita::STORAGE, XmlForm::CData);
        t.Xml("COLOR", &TEntita::COLOR, XmlForm::Int);
        t.Xml("CORRECTION", &TEntita::CORRECTION, XmlForm::Point, {"COR"});
        t.Xml("PKCONSTRAINT", &TEntita::PKCONSTRAINT, XmlForm::Text);
        t.XmlUserVariables();
        t.Xml("DESCRIPTION", &TEntita::DESCRIPTION, XmlForm::CData, {"DESCR"});
        t.Xml("NOTES", &TEntita::NOTES, XmlForm::CData);
    });
    return table;
}

void TEntita::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TEntita&>(source);
    TABLENAME = s.TABLENAME;
    POSITION = s.POSITION;
    GENERATE = s.GENERATE;
    DESCRIPTION = SplitCrLfLines(JoinLines(s.DESCRIPTION));
    NOTES = SplitCrLfLines(JoinLines(s.NOTES));
    USERTRIGGER = s.USERTRIGGER;
    STORAGE = s.STORAGE;
    DEPENDENT = s.DEPENDENT;
    COLOR = s.COLOR;
    PKCONSTRAINT = s.PKCONSTRAINT;
}

bool TEntita::IsEqual(const TBase& other) const {
    const auto* o = dynamic_cast<const TEntita*>(&other);
    if (o == nullptr || !TBase::IsEqual(other)) {
        return false;
    }
    StoreUserVariables();
    o->StoreUserVariables();
    return TrimBlanks(TABLENAME) == TrimBlanks(o->TABLENAME) && POSITION == o->POSITION && GENERATE == o->GENERATE &&
           DEPENDENT == o->DEPENDENT && DESCRIPTION == o->DESCRIPTION && NOTES == o->NOTES &&
           USERTRIGGER == o->USERTRIGGER && STORAGE == o->STORAGE && UserVariables().Lines() == o->UserVariables().Lines();
}

int32_t TEntita::GetCountUserEditors() const {
    return CountUserEditors(UserEditMask(UserEditLevel::Entity));
}

Variant TEntita::GetUserEditors(int32_t index) const {
    return UserEditorAt(index, UserEditMask(UserEditLevel::Entity));
}

std::string TEntita::ApplyNameRule(std::string_view pattern) const {
    return ReplaceTextPairs(pattern, {"%tablename%", TABLENAME, "%entname%", NAME});
}

}  // namespace zentaro
