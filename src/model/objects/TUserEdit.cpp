#include "model/objects/TUserEdit.h"

#include "model/automation/CallContext.h"
#include "model/objects/ByteAsInt32.h"

namespace zentaro {

const FieldTable& TUserEdit::Fields() {
    static const FieldTable table = FieldTable::Build<TUserEdit>(nullptr, [](FieldTableBuilder<TUserEdit>& t) {
        t.ClassToken(125);
        BinaryByteAsInt32(t, 1000, &TUserEdit::TYPE);
        BinaryByteAsInt32(t, 1001, &TUserEdit::LEVEL);
        t.Binary(1002, &TUserEdit::CAPTION);
        t.Binary(1003, &TUserEdit::LENGTH);
        t.Binary(1004, &TUserEdit::DEFAULT);
        t.Binary(1005, &TUserEdit::Ordinal);
        t.Binary(1006, &TUserEdit::ENABLED);
        t.Binary(1007, &TUserEdit::ITEMS);

        t.Xml("CAPTION", &TUserEdit::CAPTION, XmlForm::Text);
        t.Xml("PACKAGEGUID", &TUserEdit::PACKAGEGUID, XmlForm::Guid);
        t.Xml("TYPE", &TUserEdit::TYPE, XmlForm::Int);
        t.Xml("LEVEL", &TUserEdit::LEVEL, XmlForm::Int);
        t.Xml("DEFAULT", &TUserEdit::DEFAULT, XmlForm::Text);
        t.Xml("ORD", &TUserEdit::Ordinal, XmlForm::Int);
        t.Xml("LENGTH", &TUserEdit::LENGTH, XmlForm::Int);
        t.Xml("ENABLED", &TUserEdit::ENABLED, XmlForm::Bool);
        t.Xml("ITEMS", &TUserEdit::ITEMS, XmlForm::Text);
    });
    return table;
}

const MemberTable& TUserEdit::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TUserEdit>(&TBase::ClassMembers(), [](MemberTableBuilder<TUserEdit>& b) {
            b.AddReadOnlyProperty("Caption", ZNST_STRING,
                                  [](TUserEdit& o, CallContext& ctx) { ctx.ReturnString(o.CAPTION); });
            b.AddReadOnlyProperty("Type", ZNST_INT, [](TUserEdit& o, CallContext& ctx) { ctx.ReturnInt(o.TYPE); });
            b.AddReadOnlyProperty("Enabled", ZNST_BOOL,
                                  [](TUserEdit& o, CallContext& ctx) { ctx.ReturnBool(o.ENABLED); });
            b.AddReadOnlyProperty("Availability", ZNST_INT,
                                  [](TUserEdit& o, CallContext& ctx) { ctx.ReturnInt(o.LEVEL); });
        });
    return table;
}

void TUserEdit::Assign(const TBase& source) {
    TBase2::Assign(source);
    const auto& s = dynamic_cast<const TUserEdit&>(source);
    PACKAGEGUID = s.PACKAGEGUID;
    TYPE = s.TYPE;
    LEVEL = s.LEVEL;
    CAPTION = s.CAPTION;
    LENGTH = s.LENGTH;
    DEFAULT = s.DEFAULT;
    ENABLED = s.ENABLED;
    ITEMS = s.ITEMS;
    Origin = s.Origin;
}

void TUserEdit::WriteXmlFields(StringList& lines) const {
    lines.push_back(std::string("<") + kXmlElement + ">");
    TBase2::WriteXmlFields(lines);
    lines.push_back(std::string("</") + kXmlElement + ">");
}

bool TUserEdit::GetDefaultAsBool() const {
    const std::string value = TrimBlanks(DEFAULT);
    return !value.empty() && value != "0";
}

bool TUserEdit::IsAvailableFor(uint16_t levelMask) const {
    // A level from a damaged file may lie beyond the mask's 16 bits.
    return ENABLED && LEVEL < 16 && (levelMask & (1u << LEVEL)) != 0;
}

}  // namespace zentaro
