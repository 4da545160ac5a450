#include "model/automation/CallContext.h"
#include "model/objects/ScriptValues.h"
#include "model/objects/TRelace.h"

// The script members and the IRelation type-library members of relationships.
namespace zentaro {

namespace {

using Builder = MemberTableBuilder<TRelace>;

void AddIntProperty(Builder& b, const char* name, int32_t TRelace::*field, bool checked) {
    b.AddProperty(
        name, ZNST_INT,
        [field, checked](TRelace& o, CallContext& ctx) {
            if (checked) {
                o.CheckWritable();
            }
            o.*field = ctx.ArgAsInt(1);
        },
        [field](TRelace& o, CallContext& ctx) { ctx.ReturnInt(o.*field); });
}

void AddByteProperty(Builder& b, const char* name, uint8_t TRelace::*field, bool checked) {
    b.AddProperty(
        name, ZNST_INT,
        [field, checked](TRelace& o, CallContext& ctx) {
            if (checked) {
                o.CheckWritable();
            }
            o.*field = ByteFromScript(ctx.ArgAsInt(1));
        },
        [field](TRelace& o, CallContext& ctx) { ctx.ReturnInt(o.*field); });
}

void AddStringProperty(Builder& b, const char* name, std::string TRelace::*field) {
    b.AddProperty(
        name, ZNST_STRING, [field](TRelace& o, CallContext& ctx) { o.*field = ctx.ArgAsString(1); },
        [field](TRelace& o, CallContext& ctx) { ctx.ReturnString(o.*field); });
}

using TypeLib = TypeLibBuilder<TRelace>;

void AddTypeLibInt(TypeLib& b, DispId id, const char* name, int32_t TRelace::*field) {
    b.AddProperty(
        id, name, ZNST_INT,
        [field](TRelace& o, CallContext& ctx) {
            o.CheckWritable();
            o.*field = ctx.ArgAsInt(1);
        },
        [field](TRelace& o, CallContext& ctx) { ctx.ReturnInt(o.*field); });
}

void AddTypeLibByte(TypeLib& b, DispId id, const char* name, uint8_t TRelace::*field, bool checked) {
    b.AddProperty(
        id, name, ZNST_INT,
        [field, checked](TRelace& o, CallContext& ctx) {
            if (checked) {
                o.CheckWritable();
            }
            o.*field = ByteFromScript(ctx.ArgAsInt(1));
        },
        [field](TRelace& o, CallContext& ctx) { ctx.ReturnInt(o.*field); });
}

}  // namespace

const MemberTable& TRelace::ClassMembers() {
    static const MemberTable table = MemberTable::Build<TRelace>(&TBase::ClassMembers(), [](Builder& b) {
        AddIntProperty(b, "ParentEntityId", &TRelace::PARENTENTITYID, true);
        AddIntProperty(b, "ChildEntityId", &TRelace::CHILDENTITYID, true);
        AddByteProperty(b, "Type", &TRelace::TYPE, true);
        AddStringProperty(b, "Description", &TRelace::DESCRIPTION);
        AddStringProperty(b, "Notes", &TRelace::NOTES);
        AddIntProperty(b, "Cardinality", &TRelace::CARDINALITYNVALUE, false);
        AddByteProperty(b, "PartialityParent", &TRelace::PARCIALITYPARENT, false);
        AddByteProperty(b, "PartialityChild", &TRelace::PARCIALITYCHILD, false);
        AddByteProperty(b, "ParentUpdateIntegrity", &TRelace::PARENTUPDATEINTEGRITY, false);
        AddByteProperty(b, "ParentDeleteIntegrity", &TRelace::PARENTDELETEINTEGRITY, false);
        AddByteProperty(b, "ParentInsertIntegrity", &TRelace::PARENTINSERTINTEGRITY, false);
        AddByteProperty(b, "ChildUpdateIntegrity", &TRelace::CHILDUPDATEINTEGRITY, false);
        AddByteProperty(b, "ChildDeleteIntegrity", &TRelace::CHILDDELETEINTEGRITY, false);
        AddByteProperty(b, "ChildInsertIntegrity", &TRelace::CHILDINSERTINTEGRITY, false);
        b.AddProperty(
            "FKConstraint", ZNST_STRING, [](TRelace& o, CallContext& ctx) { o.FKCONSTRAINT = ctx.ArgAsString(1); },
            [](TRelace& o, CallContext& ctx) { ctx.ReturnString(o.ExpandRelationMacros(o.FKCONSTRAINT)); });
        AddByteProperty(b, "KeyType", &TRelace::KEYTYPE, true);
        AddIntProperty(b, "AttributeKeyId", &TRelace::ATTRIBUTEKEYID, true);
        b.AddProperty(
            "Generate", ZNST_BOOL, [](TRelace& o, CallContext& ctx) { o.GENERATE = ctx.ArgAsBool(1); },
            [](TRelace& o, CallContext& ctx) { ctx.ReturnBool(o.GENERATE); });
        // The first generation choice has always been registered without the "DRI" prefix.
        AddByteProperty(b, "PARUPDRESTRICT", &TRelace::LDRIPARUPDRESTRICT, false);
        AddByteProperty(b, "DRIPARUPDCASCADE", &TRelace::LDRIPARUPDCASCADE, false);
        AddByteProperty(b, "DRIPARUPDSETNULL", &TRelace::LDRIPARUPDSETNULL, false);
        AddByteProperty(b, "DRIPARUPDSETDEFAULT", &TRelace::LDRIPARUPDSETDEFAULT, false);
        AddByteProperty(b, "DRIPARDELRESTRICT", &TRelace::LDRIPARDELRESTRICT, false);
        AddByteProperty(b, "DRIPARDELCASCADE", &TRelace::LDRIPARDELCASCADE, false);
        AddByteProperty(b, "DRIPARDELSETNULL", &TRelace::LDRIPARDELSETNULL, false);
        AddByteProperty(b, "DRIPARDELSETDEFAULT", &TRelace::LDRIPARDELSETDEFAULT, false);
        AddByteProperty(b, "DRICHILDINSRESTRICT", &TRelace::LDRICHILDINSRESTRICT, false);
        AddByteProperty(b, "DRICHILDUPDRESTRICT", &TRelace::LDRICHILDUPDRESTRICT, false);
    });
    return table;
}

const MemberTable& TRelace::TypeLibMembers() {
    static const MemberTable table = MemberTable::BuildTypeLib<TRelace>(&TBase::TypeLibMembers(), [](TypeLib& b) {
        AddTypeLibInt(b, 4, "OidEntParent", &TRelace::PARENTENTITYID);
        AddTypeLibInt(b, 5, "OidEntChild", &TRelace::CHILDENTITYID);
        AddTypeLibByte(b, 6, "RelType", &TRelace::TYPE, true);
        b.AddProperty(
            7, "RelDescription", ZNST_STRING, [](TRelace& o, CallContext& ctx) { o.DESCRIPTION = ctx.ArgAsString(1); },
            [](TRelace& o, CallContext& ctx) { ctx.ReturnString(o.DESCRIPTION); });
        AddTypeLibByte(b, 8, "RelParcParent", &TRelace::PARCIALITYPARENT, false);
        AddTypeLibByte(b, 9, "RelParcChild", &TRelace::PARCIALITYCHILD, false);
        AddTypeLibByte(b, 10, "RelRefParentUpdate", &TRelace::PARENTUPDATEINTEGRITY, false);
        AddTypeLibByte(b, 11, "RelRefParentInsert", &TRelace::PARENTINSERTINTEGRITY, false);
        AddTypeLibByte(b, 12, "RelRefParentDelete", &TRelace::PARENTDELETEINTEGRITY, false);
        AddTypeLibByte(b, 13, "RelRefChildUpdate", &TRelace::CHILDUPDATEINTEGRITY, false);
        AddTypeLibByte(b, 14, "RelRefChildInsert", &TRelace::CHILDINSERTINTEGRITY, false);
        AddTypeLibByte(b, 15, "RelRefChildDelete", &TRelace::CHILDDELETEINTEGRITY, false);
        AddTypeLibByte(b, 16, "ParentKeyType", &TRelace::KEYTYPE, true);
        AddTypeLibInt(b, 17, "OidParentkey", &TRelace::ATTRIBUTEKEYID);
        // As stored: automation clients edit the pattern, not its expansion.
        b.AddProperty(
            18, "ConstraintFkName", ZNST_STRING,
            [](TRelace& o, CallContext& ctx) { o.FKCONSTRAINT = ctx.ArgAsString(1); },
            [](TRelace& o, CallContext& ctx) { ctx.ReturnString(o.FKCONSTRAINT); });
    });
    return table;
}

}  // namespace zentaro
