/*
 * Builds the two member tables through which scripts and automation clients read and write a
 * relationship's fields. Each table extends the matching one of TBase, is built on the first call
 * and is then shared by all relationships. Small helpers pair a setter with a getter for the byte
 * fields, so both tables convert and refuse values alike. The tables differ in property names, in
 * the fields they offer and in the foreign-key constraint name, which one returns with its macros
 * expanded and the other as the stored pattern.
 */
#include "model/automation/CallContext.h"
#include "model/objects/FieldMembers.h"
#include "model/objects/ScriptMembers.h"
#include "model/objects/TRelace.h"
#include "model/objects/TToDoItem.h"

// The script members and the IRelation type-library members of relationships.
namespace zentaro {

namespace {

// A byte field as an integer property; values outside 0..255 are refused.
auto ByteSetter(uint8_t TRelace::*field, FieldAccess access) {
    // The setter runs long after this helper has returned, so both parameters are captured by
    // value; a reference capture would dangle.
    return [field, access](TRelace& o, CallContext& ctx) {
        // Comes before the argument is read, so if CheckWritable throws, the field keeps its old
        // value. Only Checked has an effect here; other access values go straight to the store.
        if (access == FieldAccess::Checked) {
            o.CheckWritable();
        }
        // The argument is fetched as a full integer so that the range check sees all of it: 256
        // arrives as 256, not as 0.
        o.*field = ByteFromScript(ctx.ArgAsInt(1));
    };
}

auto ByteGetter(uint8_t TRelace::*field) {
    return [field](TRelace& o, CallContext& ctx) { ctx.ReturnInt(o.*field); };
}

void AddByteField(MemberTableBuilder<TRelace>& b, const char* name, uint8_t TRelace::*field,
                  FieldAccess access = FieldAccess::ReadWrite) {
    b.AddProperty(name, ZNST_INT, ByteSetter(field, access), ByteGetter(field));
}

void AddByteField(TypeLibBuilder<TRelace>& b, DispId id, const char* name, uint8_t TRelace::*field,
                  FieldAccess access = FieldAccess::ReadWrite) {
    b.AddProperty(id, name, ZNST_INT, ByteSetter(field, access), ByteGetter(field));
}

}  // namespace

const MemberTable& TRelace::ClassMembers() {
    // Building asks for the TBase table first, so that one is complete whichever class is used
    // first. The language runs this initialization once, even when several threads arrive
    // together.
    static const MemberTable table =
        MemberTable::Build<TRelace>(&TBase::ClassMembers(), [](MemberTableBuilder<TRelace>& b) {
            AddField(b, "ParentEntityId", &TRelace::PARENTENTITYID, FieldAccess::Checked);
            AddField(b, "ChildEntityId", &TRelace::CHILDENTITYID, FieldAccess::Checked);
            AddByteField(b, "Type", &TRelace::TYPE, FieldAccess::Checked);
            AddField(b, "Description", &TRelace::DESCRIPTION);
            AddField(b, "Notes", &TRelace::NOTES);
            AddField(b, "Cardinality", &TRelace::CARDINALITYNVALUE);
            AddByteField(b, "PartialityParent", &TRelace::PARCIALITYPARENT);
            AddByteField(b, "PartialityChild", &TRelace::PARCIALITYCHILD);
            AddByteField(b, "ParentUpdateIntegrity", &TRelace::PARENTUPDATEINTEGRITY);
            AddByteField(b, "ParentDeleteIntegrity", &TRelace::PARENTDELETEINTEGRITY);
            AddByteField(b, "ParentInsertIntegrity", &TRelace::PARENTINSERTINTEGRITY);
            AddByteField(b, "ChildUpdateIntegrity", &TRelace::CHILDUPDATEINTEGRITY);
            AddByteField(b, "ChildDeleteIntegrity", &TRelace::CHILDDELETEINTEGRITY);
            AddByteField(b, "ChildInsertIntegrity", &TRelace::CHILDINSERTINTEGRITY);
            // Reading does not give back what was written. With NAME "R1", setting "FK_%relname%"
            // keeps that pattern, while reading yields "FK_R1" and follows later renames. A script
            // that writes back the text it has read replaces the pattern with fixed text.
            b.AddProperty(
                "FKConstraint", ZNST_STRING,
                [](TRelace& o, CallContext& ctx) { o.FKCONSTRAINT = ctx.ArgAsModelName(1); },
                [](TRelace& o, CallContext& ctx) { ctx.ReturnString(o.ExpandRelationMacros(o.FKCONSTRAINT)); });
            // KEYTYPE decides what ATTRIBUTEKEYID refers to, but each is set by its own call, so a
            // script changing the key must set both.
            AddByteField(b, "KeyType", &TRelace::KEYTYPE, FieldAccess::Checked);
            AddField(b, "AttributeKeyId", &TRelace::ATTRIBUTEKEYID, FieldAccess::Checked);
            AddField(b, "Generate", &TRelace::GENERATE);
            AddToDoMembers(b, TToDoItem::kRelationship);
            // The first generation choice has always been registered without the "DRI" prefix.
            AddByteField(b, "PARUPDRESTRICT", &TRelace::LDRIPARUPDRESTRICT);
            // These choose how an action is generated, while the integrity fields above choose the
            // action. Parent update and delete have four choices each, child insert and update
            // only the restrict one; parent insert and child delete have none.
            AddByteField(b, "DRIPARUPDCASCADE", &TRelace::LDRIPARUPDCASCADE);
            AddByteField(b, "DRIPARUPDSETNULL", &TRelace::LDRIPARUPDSETNULL);
            AddByteField(b, "DRIPARUPDSETDEFAULT", &TRelace::LDRIPARUPDSETDEFAULT);
            AddByteField(b, "DRIPARDELRESTRICT", &TRelace::LDRIPARDELRESTRICT);
            AddByteField(b, "DRIPARDELCASCADE", &TRelace::LDRIPARDELCASCADE);
            AddByteField(b, "DRIPARDELSETNULL", &TRelace::LDRIPARDELSETNULL);
            AddByteField(b, "DRIPARDELSETDEFAULT", &TRelace::LDRIPARDELSETDEFAULT);
            AddByteField(b, "DRICHILDINSRESTRICT", &TRelace::LDRICHILDINSRESTRICT);
            AddByteField(b, "DRICHILDUPDRESTRICT", &TRelace::LDRICHILDUPDRESTRICT);
        });
    return table;
}

const MemberTable& TRelace::TypeLibMembers() {
    static const MemberTable table =
        MemberTable::BuildTypeLib<TRelace>(&TBase::TypeLibMembers(), [](TypeLibBuilder<TRelace>& b) {
            // Automation clients may bind to the number instead of the name, so an ID must stay
            // with its property and a new property needs an unused ID.
            AddField(b, 4, "OidEntParent", &TRelace::PARENTENTITYID, FieldAccess::Checked);
            AddField(b, 5, "OidEntChild", &TRelace::CHILDENTITYID, FieldAccess::Checked);
            AddByteField(b, 6, "RelType", &TRelace::TYPE, FieldAccess::Checked);
            AddField(b, 7, "RelDescription", &TRelace::DESCRIPTION);
            AddByteField(b, 8, "RelParcParent", &TRelace::PARCIALITYPARENT);
            AddByteField(b, 9, "RelParcChild", &TRelace::PARCIALITYCHILD);
            // Here insert comes before delete, for the parent and the child alike, the reverse of
            // the script table. Match each ID to its field by name, not by position.
            AddByteField(b, 10, "RelRefParentUpdate", &TRelace::PARENTUPDATEINTEGRITY);
            AddByteField(b, 11, "RelRefParentInsert", &TRelace::PARENTINSERTINTEGRITY);
            AddByteField(b, 12, "RelRefParentDelete", &TRelace::PARENTDELETEINTEGRITY);
            AddByteField(b, 13, "RelRefChildUpdate", &TRelace::CHILDUPDATEINTEGRITY);
            AddByteField(b, 14, "RelRefChildInsert", &TRelace::CHILDINSERTINTEGRITY);
            AddByteField(b, 15, "RelRefChildDelete", &TRelace::CHILDDELETEINTEGRITY);
            AddByteField(b, 16, "ParentKeyType", &TRelace::KEYTYPE, FieldAccess::Checked);
            AddField(b, 17, "OidParentkey", &TRelace::ATTRIBUTEKEYID, FieldAccess::Checked);
            // As stored: automation clients edit the pattern, not its expansion.
            AddField(b, 18, "ConstraintFkName", &TRelace::FKCONSTRAINT, FieldAccess::Name);
        });
    return table;
}

}  // namespace zentaro
