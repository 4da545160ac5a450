#include "model/objects/TTextObjectType.h"

#include "model/automation/CallContext.h"

namespace zentaro {

const FieldTable& TTextObjectType::Fields() {
    static const FieldTable table =
        FieldTable::Build<TTextObjectType>(nullptr, [](FieldTableBuilder<TTextObjectType>& t) {
            t.XmlElement("TEXTOBJECTTYPE");
            t.Xml("TEXTOBJECTTYPE", &TTextObjectType::TEXTOBJECTTYPE, XmlForm::Int);
            t.Xml("DEFAULTNAME", &TTextObjectType::DEFAULTNAME, XmlForm::Text);
        });
    return table;
}

const MemberTable& TTextObjectType::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TTextObjectType>(&TBase::ClassMembers(), [](MemberTableBuilder<TTextObjectType>& b) {
            b.AddReadOnlyProperty("Type", ZNST_INT,
                                  [](TTextObjectType& o, CallContext& ctx) { ctx.ReturnInt(o.TEXTOBJECTTYPE); });
        });
    return table;
}

void TTextObjectType::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TTextObjectType&>(source);
    TEXTOBJECTTYPE = s.TEXTOBJECTTYPE;
    DEFAULTNAME = s.DEFAULTNAME;
}

std::string TTextObjectType::DefaultNameFor(int32_t id) const {
    std::string name = DEFAULTNAME;
    const size_t at = name.find("%d");
    if (at != std::string::npos) {
        name.replace(at, 2, std::to_string(id));
    }
    return name;
}

}  // namespace zentaro
