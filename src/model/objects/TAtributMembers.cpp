/*
 * Builds two member tables for attributes, one for scripts and one for the type library, each on
 * top of the matching table of TBase. A table is made on the first call and the same object is
 * returned from then on. Plain fields are bound by member pointer; where reading or writing needs
 * more than the field, small functions call the attribute's own methods, such as ForeignKeyPart,
 * SetPK or GetEffectiveDefault. The two tables differ in how they treat keys and texts, so a
 * change to one does not carry over to the other.
 */
#include "model/objects/FieldMembers.h"
#include "model/objects/TAtribut.h"

// The script members and the IAttribute members of attributes. The script getters of the
// default, check and constraint texts answer them expanded (and the default and check with the
// dictionary fallback); the type-library members answer every field as stored.
namespace zentaro {

namespace {

using Part = int32_t ForeignKeyRef::*;

}  // namespace

// Entries must not depend on a particular attribute, as one table serves them all; the object
// comes in as the parameter o.
const MemberTable& TAtribut::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TAtribut>(&TBase::ClassMembers(), [](MemberTableBuilder<TAtribut>& b) {
            // Sets PK as given: unlike SetPK, a forced primary key can be cleared here.
            AddField(b, "PK", &TAtribut::PK, FieldAccess::Checked);
            // Worked out by IsForeignKey on each read, so there is no field to set; a script sees
            // the result of changes to the references at once.
            b.AddReadOnlyProperty("FK", ZNST_BOOL,
                                  [](TAtribut& o, CallContext& ctx) { ctx.ReturnBool(o.IsForeignKey()); });
            AddField(b, "ForcedPk", &TAtribut::FORCEDPK, FieldAccess::ReadOnly);
            AddField(b, "EntityId", &TAtribut::ENTITYID, FieldAccess::Checked);
            AddField(b, "DataTypeId", &TAtribut::DATATYPEID, FieldAccess::Checked);
            AddField(b, "DictTypeId", &TAtribut::DICTTYPEID, FieldAccess::Checked);
            // Gives the three functions one body that differs only in the part read. The stored
            // function captures name and part by value because it outlives this builder call; name
            // points to a literal, so it stays valid, and it lets a range error name the function
            // the script called. AttrFkId(0) reads the primary reference and AttrFkId(1) the first
            // extra.
            auto addPart = [&b](const char* name, Part part) {
                b.AddFunction(name, {ZNST_INT}, [name, part](TAtribut& o, CallContext& ctx) {
                    ctx.ReturnInt(o.ForeignKeyPart(ctx.ArgAsInt(1), part, name));
                });
            };
            addPart("AttrFkId", &ForeignKeyRef::attrId);
            addPart("RelationFkId", &ForeignKeyRef::relationId);
            addPart("EntityFkId", &ForeignKeyRef::entityId);
            // Every count tests ATTRFKID for the primary reference, as the three lists always
            // have one length.
            auto addCount = [&b](const char* name) {
                // A primary reference with two extras gives 3, so a script loops over the indexes
                // 0 to 2, the range ForeignKeyPart accepts.
                b.AddReadOnlyProperty(name, ZNST_INT, [](TAtribut& o, CallContext& ctx) {
                    ctx.ReturnInt(static_cast<int32_t>(o.ExtraForeignKeys.size()) + (o.ATTRFKID != 0 ? 1 : 0));
                });
            };
            // Four names for one number, so a script may pair each ID function with a count of its
            // own.
            addCount("CountFk");
            addCount("AttrFkCount");
            addCount("RelationFkCount");
            addCount("EntityFkCount");
            AddField(b, "Length", &TAtribut::LENGTH);
            AddField(b, "Decimal", &TAtribut::DECIMAL);
            AddField(b, "NotNull", &TAtribut::NOTNULL);
            AddField(b, "Unique", &TAtribut::UNIQUE, FieldAccess::Checked);
            AddField(b, "ColName", &TAtribut::COLNAME, FieldAccess::Name);
            AddField(b, "RoleName", &TAtribut::ROLENAME, FieldAccess::Name);
            // Reading need not give back what was written: the setter stores the attribute's own
            // text, the getter answers the effective one. A script that assigns the property to
            // itself therefore turns the effective text into the attribute's own.
            b.AddProperty(
                "Default", ZNST_STRING, [](TAtribut& o, CallContext& ctx) { o.DEFAULT = ctx.ArgAsModelText(1); },
                [](TAtribut& o, CallContext& ctx) { ctx.ReturnString(o.GetEffectiveDefault()); });
            // Works like Default. OwnCheckSource below is the member that reads the CHECK field
            // itself.
            b.AddProperty(
                "Check", ZNST_STRING, [](TAtribut& o, CallContext& ctx) { o.CHECK = ctx.ArgAsModelText(1); },
                [](TAtribut& o, CallContext& ctx) { ctx.ReturnString(o.GetEffectiveCheck()); });
            // The field keeps the text as set, and macros are expanded anew on each read, so the
            // answer follows later changes to whatever they refer to. The member pointer is
            // captured by value, as the table outlives this call.
            auto addExpanded = [&b](const char* name, CompactText TAtribut::*field) {
                b.AddProperty(
                    name, ZNST_STRING, [field](TAtribut& o, CallContext& ctx) { o.*field = ctx.ArgAsModelName(1); },
                    [field](TAtribut& o, CallContext& ctx) { ctx.ReturnString(o.ExpandMacros(o.*field)); });
            };
            addExpanded("UniqueConstraint", &TAtribut::UNIQUECONSTRAINT);
            addExpanded("DefaultConstraint", &TAtribut::DEFAULTCONSTRAINT);
            addExpanded("CheckConstraint", &TAtribut::CHECKCONSTRAINT);
            AddField(b, "Def", &TAtribut::DEF);
            AddField(b, "Def2", &TAtribut::DEF2);
            // The setter writes the attribute's own field, while the getter asks
            // GetEffectiveUserDataType, so the two can differ here too.
            b.AddProperty(
                "UserDataType", ZNST_STRING,
                [](TAtribut& o, CallContext& ctx) { o.USERDATATYPE = ctx.ArgAsModelText(1); },
                [](TAtribut& o, CallContext& ctx) { ctx.ReturnString(o.GetEffectiveUserDataType()); });
            AddField(b, "Description", &TAtribut::DESCRIPTION);
            AddField(b, "Notes", &TAtribut::NOTES);
            // Computed on each read and without a setter; a script changes it through the type
            // fields it is derived from.
            b.AddReadOnlyProperty("SQLDataType", ZNST_STRING,
                                  [](TAtribut& o, CallContext& ctx) { ctx.ReturnString(o.GetSQLDataType()); });
            AddField(b, "OverrideCheck", &TAtribut::OVERRIDECHECK);
            AddField(b, "OverrideDefault", &TAtribut::OVERRIDEDEFAULT);
            // The default and the check as Default and Check give them but with their placeholders
            // left, for a caller that fills them with the names as SQL writes them (the alter script);
            // a dictionary type's check names the column (ColumnCheckSource).
            b.AddReadOnlyProperty("DefaultSource", ZNST_STRING, [](TAtribut& o, CallContext& ctx) {
                ctx.ReturnString(o.GetEffectiveDefaultSource());
            });
            b.AddReadOnlyProperty("CheckSource", ZNST_STRING, [](TAtribut& o, CallContext& ctx) {
                ctx.ReturnString(ColumnCheckSource(o, o.GetEffectiveCheckSource()));
            });
            // The attribute's own check, also where its dictionary type's stands in its place.
            b.AddReadOnlyProperty("OwnCheckSource", ZNST_STRING,
                                  [](TAtribut& o, CallContext& ctx) { ctx.ReturnString(std::string(o.CHECK)); });
        });
    return table;
}

// Here every entry carries an explicit number next to its name. They run from 4 to 25 without a
// gap, and a new entry must not reuse one of them.
const MemberTable& TAtribut::TypeLibMembers() {
    static const MemberTable table =
        MemberTable::BuildTypeLib<TAtribut>(&TBase::TypeLibMembers(), [](TypeLibBuilder<TAtribut>& b) {
            constexpr FieldAccess kChecked = FieldAccess::Checked;
            AddField(b, 4, "OIDEnt", &TAtribut::ENTITYID, kChecked);
            // These three entries reach the primary slot only, not the extras, and write one field
            // at a time without the checks of AddForeignKey. The three IDs form one reference, so
            // a caller has to set them together; an attribute ID of 0 makes the slot count as
            // empty.
            AddField(b, 5, "OIDFkRel", &TAtribut::RELATIONFKID, kChecked);
            AddField(b, 6, "OidFKattr", &TAtribut::ATTRFKID, kChecked);
            AddField(b, 7, "OidFkEnt", &TAtribut::ENTITYFKID, kChecked);
            AddField(b, 8, "AttrRoleName", &TAtribut::ROLENAME, FieldAccess::CheckedName);
            AddField(b, 9, "AttrColName", &TAtribut::COLNAME, FieldAccess::Name);
            AddField(b, 10, "AttrDefault", &TAtribut::DEFAULT);
            AddField(b, 11, "AttrCheck", &TAtribut::CHECK);
            AddField(b, 12, "AttrDef", &TAtribut::DEF);
            AddField(b, 13, "AttrDef2", &TAtribut::DEF2);
            AddField(b, 14, "AttrDef3", &TAtribut::DEF3);
            AddField(b, 15, "AttrDescription", &TAtribut::DESCRIPTION);
            b.AddProperty(
                16, "AttrPk", ZNST_BOOL,
                [](TAtribut& o, CallContext& ctx) {
                    // A setter written by hand has to ask this itself, where the plain fields pass
                    // kChecked. It comes before SetPK so that a refusal leaves PK unchanged.
                    o.CheckWritable();
                    // Through SetPK, so writing false to a forced primary key leaves it true,
                    // unlike the script member PK.
                    o.SetPK(ctx.ArgAsBool(1));
                },
                [](TAtribut& o, CallContext& ctx) { ctx.ReturnBool(o.PK); });
            AddField(b, 17, "AttrNotNull", &TAtribut::NOTNULL);
            AddField(b, 18, "AttrLength", &TAtribut::LENGTH);
            AddField(b, 19, "AttrDecimal", &TAtribut::DECIMAL);
            AddField(b, 20, "OidType", &TAtribut::DATATYPEID, kChecked);
            AddField(b, 21, "OidDict", &TAtribut::DICTTYPEID, kChecked);
            AddField(b, 22, "AttrUnique", &TAtribut::UNIQUE);
            AddField(b, 23, "AttrUniqueConstraint", &TAtribut::UNIQUECONSTRAINT, FieldAccess::Name);
            AddField(b, 24, "AttrCheckConstraint", &TAtribut::CHECKCONSTRAINT, FieldAccess::Name);
            // Looks at the relation ID in the primary slot and not at the extras. That fits the
            // order AddForeignKey keeps, where the slot is filled before the list.
            b.AddReadOnlyProperty(25, "AttrFk", ZNST_BOOL,
                                  [](TAtribut& o, CallContext& ctx) { ctx.ReturnBool(o.RELATIONFKID != 0); });
        });
    return table;
}

}  // namespace zentaro
