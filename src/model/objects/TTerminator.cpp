#include "model/objects/TTerminator.h"

#include "model/automation/CallContext.h"
#include "model/objects/DfdLevels.h"

namespace zentaro {

const FieldTable& TTerminator::Fields() {
    static const FieldTable table = FieldTable::Build<TTerminator>(nullptr, [](FieldTableBuilder<TTerminator>& t) {
        t.ClassToken(128);
        t.XmlElement("TERMINATOR");
        t.Binary(1000, &TTerminator::PROCESSID);
        t.Binary(1001, &TTerminator::POSITION);
        t.Binary(1002, &TTerminator::PARENTID);
        t.Binary(1003, &TTerminator::CORRECTION);
        t.Binary(1004, &TTerminator::DESCRIPTION);
        t.Binary(1005, &TTerminator::NOTES);
        t.Binary(1006, &TTerminator::COLOR);

        t.Xml("PROCESSID", &TTerminator::PROCESSID, XmlForm::Int);
        t.Xml("PARENTID", &TTerminator::PARENTID, XmlForm::Int);
        t.Xml("DESCRIPTION", &TTerminator::DESCRIPTION, XmlForm::CData);
        t.Xml("NOTES", &TTerminator::NOTES, XmlForm::CData);
        t.Xml("POSITION", &TTerminator::POSITION, XmlForm::Point);
        t.Xml("CORRECTION", &TTerminator::CORRECTION, XmlForm::Point);
        t.Xml("COLOR", &TTerminator::COLOR, XmlForm::Int);
    });
    return table;
}

const MemberTable& TTerminator::ClassMembers() {
    static const MemberTable table = dfd::OwnMembersFirst<TTerminator>([](MemberTableBuilder<TTerminator>& b) {
        b.AddReadOnlyProperty("Name", ZNST_STRING,
                              [](TTerminator& o, CallContext& ctx) { ctx.ReturnString(o.MasterOrSelf().NAME); });
        b.AddReadOnlyProperty("ProcessId", ZNST_INT,
                              [](TTerminator& o, CallContext& ctx) { ctx.ReturnInt(o.PROCESSID); });
        b.AddReadOnlyProperty("ParentId", ZNST_INT,
                              [](TTerminator& o, CallContext& ctx) { ctx.ReturnInt(o.PARENTID); });
        b.AddReadOnlyProperty("Description", ZNST_STRING,
                              [](TTerminator& o, CallContext& ctx) { ctx.ReturnString(o.DESCRIPTION); });
        b.AddReadOnlyProperty("Notes", ZNST_STRING,
                              [](TTerminator& o, CallContext& ctx) { ctx.ReturnString(o.NOTES); });
    });
    return table;
}

void TTerminator::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TTerminator&>(source);
    POSITION = s.POSITION;
    PROCESSID = s.PROCESSID;
    PARENTID = s.PARENTID;
    DESCRIPTION = s.DESCRIPTION;
    NOTES = s.NOTES;
    COLOR = s.COLOR;
}

const TTerminator* TTerminator::GetMaster() const {
    return dfd::FindMaster(*this, ListKind::Terminators);
}

const TTerminator& TTerminator::MasterOrSelf() const {
    const TTerminator* master = GetMaster();
    return master != nullptr ? *master : *this;
}

}  // namespace zentaro
