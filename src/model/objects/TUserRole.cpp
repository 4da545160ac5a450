/*
 * Ties a role's fields to the binary and XML forms and to the properties that automation callers
 * read and set. The field table and the member table are each built once, on first use, and then
 * handed out by reference. Properties and Assign work on the same public fields that the field
 * table points to, so a new field has to be added in several places here to be stored, exposed and
 * copied.
 */
#include "model/objects/TUserRole.h"

#include "model/automation/CallContext.h"

namespace zentaro {

const FieldTable& TUserRole::Fields() {
    static const FieldTable table = FieldTable::Build<TUserRole>(nullptr, [](FieldTableBuilder<TUserRole>& t) {
        t.ClassToken(132);
        t.XmlElement("USERROLE");
        // The number ties a stored item to its field, so renumbering would break the match with
        // files already written.
        t.Binary(1000, &TUserRole::USERROLENAME);
        t.Binary(1001, &TUserRole::GENERATE);
        t.Binary(1002, &TUserRole::DESCRIPTION);
        t.Binary(1003, &TUserRole::NOTES);

        t.Xml("USERROLENAME", &TUserRole::USERROLENAME, XmlForm::Text);
        t.Xml("DESCRIPTION", &TUserRole::DESCRIPTION, XmlForm::CData);
        t.Xml("NOTES", &TUserRole::NOTES, XmlForm::CData);
        t.Xml("GENERATE", &TUserRole::GENERATE, XmlForm::Bool);
    });
    return table;
}

// None of the setters makes the read-only check.
const MemberTable& TUserRole::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TUserRole>(&TBase::ClassMembers(), [](MemberTableBuilder<TUserRole>& b) {
            // In a setter, argument 1 is the new value. The name goes through ArgAsModelName,
            // while the two free texts go through ArgAsModelText.
            b.AddProperty(
                "UserRoleName", ZNST_STRING,
                [](TUserRole& o, CallContext& ctx) { o.USERROLENAME = ctx.ArgAsModelName(1); },
                [](TUserRole& o, CallContext& ctx) { ctx.ReturnString(o.USERROLENAME); });
            b.AddProperty(
                "Generate", ZNST_BOOL, [](TUserRole& o, CallContext& ctx) { o.GENERATE = ctx.ArgAsBool(1); },
                [](TUserRole& o, CallContext& ctx) { ctx.ReturnBool(o.GENERATE); });
            b.AddProperty(
                "Description", ZNST_STRING,
                [](TUserRole& o, CallContext& ctx) { o.DESCRIPTION = ctx.ArgAsModelText(1); },
                [](TUserRole& o, CallContext& ctx) { ctx.ReturnString(o.DESCRIPTION); });
            b.AddProperty(
                "Notes", ZNST_STRING, [](TUserRole& o, CallContext& ctx) { o.NOTES = ctx.ArgAsModelText(1); },
                [](TUserRole& o, CallContext& ctx) { ctx.ReturnString(o.NOTES); });
        });
    return table;
}

void TUserRole::Assign(const TBase& source) {
    TBase::Assign(source);
    // The reference cast throws std::bad_cast for a source of another class, and by then the base
    // part has already been copied.
    const auto& s = dynamic_cast<const TUserRole&>(source);
    USERROLENAME = s.USERROLENAME;
    GENERATE = s.GENERATE;
    DESCRIPTION = s.DESCRIPTION;
    NOTES = s.NOTES;
}

// The pointer cast gives nullptr for another class, so such a comparison is false instead of
// throwing. DESCRIPTION and NOTES are left out: two roles that differ just in their notes are
// equal.
bool TUserRole::IsEqual(const TBase& other) const {
    const auto* o = dynamic_cast<const TUserRole*>(&other);
    return o != nullptr && TBase::IsEqual(other) && TrimBlanks(USERROLENAME) == TrimBlanks(o->USERROLENAME) &&
           GENERATE == o->GENERATE;
}

}  // namespace zentaro
