/*
 * Ties an attribute's members to their stored forms and works out the names, type, default and
 * check that take effect for it. Further foreign keys are the special case in storage: each triple
 * is split over three parallel lists, and reading joins them again only when all three are there.
 * Dictionary types, data types and table names are looked up through the owning model by ID, so an
 * attribute without an owner finds none of them. Default and check are resolved in two steps:
 * first the source text is chosen, then its placeholders are filled.
 */
#include "model/objects/TAtribut.h"

#include "model/base/FieldTable.h"
#include "model/base/ModelContext.h"
#include "model/common/SqlTextParts.h"
#include "model/lists/TList_dict.h"
#include "model/lists/TList_typ.h"

namespace zentaro {

namespace {

// "<NAME>", one "<ITEM>id</ITEM>" line per reference, "</NAME>"; written even when empty.
void WriteIdList(XmlLines& out, const char* listName, const char* itemName, const std::vector<ForeignKeyRef>& refs,
                 int32_t ForeignKeyRef::*part) {
    out.Open(listName);
    // List order is what holds a triple together: the n-th entry of each of the three lists
    // belongs to the same reference. Skipping an entry in one list, say a zero ID, would shift the
    // later ones against the other two.
    for (const ForeignKeyRef& ref : refs) {
        out.Int(itemName, ref.*part);
    }
    out.Close(listName);
}

// The list element's references are read as one triple list by TAtribut::ReadXmlFields.
void ReadLater(TAtribut&, const TXmlElement&) {}

// One part of the references as comma-separated IDs; read texts wait for AfterLoad.
void BinaryForeignKeyText(FieldTableBuilder<TAtribut>& t, uint16_t tag, int32_t ForeignKeyRef::*part,
                          std::string TAtribut::ForeignKeyTexts::*text) {
    // With the references (6,2,3) and (9,4,3) the three tags hold "6,9", "2,4" and "3,3". One text
    // alone cannot make a reference, so the reader only puts it aside and leaves ExtraForeignKeys
    // untouched.
    t.BinaryCustom(
        tag, [part](const TAtribut& o, ByteWriter& w) { w.WriteStr(JoinForeignKeyIds(o.ExtraForeignKeys, part)); },
        [text](TAtribut& o, ByteReader& r) { o.SetStoredForeignKeyText(text, r.ReadStr()); });
}

}  // namespace

const FieldTable& TAtribut::Fields() {
    static const FieldTable table = FieldTable::Build<TAtribut>(nullptr, [](FieldTableBuilder<TAtribut>& t) {
        t.ClassToken(104);
        t.XmlElement("ATTRIBUTE");
        // The calls are grouped by meaning and not by number: UNIQUECONSTRAINT with tag 1029
        // stands beside UNIQUE with 1013. A tag ties stored bytes to one member, so a new member
        // needs a number not yet used in this block, whatever its place.
        t.Binary(1000, &TAtribut::ENTITYID);
        t.Binary(1001, &TAtribut::PK);
        t.Binary(1002, &TAtribut::DATATYPEID);
        t.Binary(1003, &TAtribut::DICTTYPEID);
        t.Binary(1004, &TAtribut::ATTRFKID);
        t.Binary(1005, &TAtribut::RELATIONFKID);
        t.Binary(1006, &TAtribut::ENTITYFKID);
        t.Binary(1007, &TAtribut::InheritedFromId);
        t.Binary(1008, &TAtribut::ReservedInt1008);
        t.Binary(1009, &TAtribut::ReservedFlag1009);
        t.Binary(1010, &TAtribut::LENGTH);
        t.Binary(1011, &TAtribut::DECIMAL);
        t.Binary(1012, &TAtribut::NOTNULL);
        t.Binary(1013, &TAtribut::UNIQUE);
        t.Binary(1029, &TAtribut::UNIQUECONSTRAINT);
        t.Binary(1014, &TAtribut::ROLENAME);
        t.Binary(1015, &TAtribut::COLNAME);
        t.Binary(1016, &TAtribut::DEFAULT);
        t.Binary(1030, &TAtribut::DEFAULTCONSTRAINT);
        t.Binary(1017, &TAtribut::CHECK);
        t.Binary(1018, &TAtribut::DEF);
        t.Binary(1023, &TAtribut::DEF2);
        t.Binary(1024, &TAtribut::DEF3);
        t.Binary(1037, &TAtribut::USERDATATYPE);
        t.Binary(1019, &TAtribut::ReservedFlag1019);
        t.Binary(1020, &TAtribut::USERDEF);
        t.Binary(1021, &TAtribut::DESCRIPTION);
        t.Binary(1036, &TAtribut::NOTES);
        t.Binary(1022, &TAtribut::ReservedFlag1022);
        t.Binary(1025, &TAtribut::CHECKCONSTRAINT);
        t.Binary(1026, &TAtribut::IDCHECK);
        t.Binary(1027, &TAtribut::IDDEFAULT);
        t.Binary(1031, &TAtribut::Migrated);
        t.Binary(1032, &TAtribut::FORCEDPK);
        // These three tags form one value and must be kept together; the primary reference is not
        // among them, as it has its own tags 1004 to 1006.
        BinaryForeignKeyText(t, 1033, &ForeignKeyRef::attrId, &TAtribut::ForeignKeyTexts::attr);
        BinaryForeignKeyText(t, 1034, &ForeignKeyRef::relationId, &TAtribut::ForeignKeyTexts::relation);
        BinaryForeignKeyText(t, 1035, &ForeignKeyRef::entityId, &TAtribut::ForeignKeyTexts::entity);
        t.Binary(1038, &TAtribut::OVERRIDECHECK);
        t.Binary(1039, &TAtribut::OVERRIDEDEFAULT);
        t.BinaryUserVariables(1028);

        t.Xml("ENTITYID", &TAtribut::ENTITYID, XmlForm::Int, {"IDENT"});
        t.Xml("PK", &TAtribut::PK, XmlForm::Bool);
        t.Xml("FORCEDPK", &TAtribut::FORCEDPK, XmlForm::Bool);
        t.Xml("DATATYPEID", &TAtribut::DATATYPEID, XmlForm::Int, {"IDTYPE"});
        t.Xml("DICTTYPEID", &TAtribut::DICTTYPEID, XmlForm::Int, {"IDDICT"});
        t.Xml("ATTRFKID", &TAtribut::ATTRFKID, XmlForm::Int, {"IDFKATR"});
        t.Xml("ENTITYFKID", &TAtribut::ENTITYFKID, XmlForm::Int, {"IDFKENT"});
        t.Xml("RELATIONFKID", &TAtribut::RELATIONFKID, XmlForm::Int, {"IDFKREL"});
        t.Xml("LENGTH", &TAtribut::LENGTH, XmlForm::Int);
        t.Xml("DECIMAL", &TAtribut::DECIMAL, XmlForm::Int);
        t.Xml("NOTNULL", &TAtribut::NOTNULL, XmlForm::Bool);
        t.Xml("UNIQUE", &TAtribut::UNIQUE, XmlForm::Bool);
        t.Xml("UNIQUECONSTRAINT", &TAtribut::UNIQUECONSTRAINT, XmlForm::Text, {"CONSTRAINTUNIQUE"});
        t.Xml("ROLENAME", &TAtribut::ROLENAME, XmlForm::Text);
        t.Xml("COLNAME", &TAtribut::COLNAME, XmlForm::Text);
        t.Xml("DEFAULT", &TAtribut::DEFAULT, XmlForm::Text);
        t.Xml("DEFAULTCONSTRAINT", &TAtribut::DEFAULTCONSTRAINT, XmlForm::Text, {"CONSTRAINTDEFAULT"});
        t.Xml("CHECK", &TAtribut::CHECK, XmlForm::Text);
        t.Xml("CHECKCONSTRAINT", &TAtribut::CHECKCONSTRAINT, XmlForm::Text, {"CONSTRAINTCHECK"});
        t.Xml("DEF", &TAtribut::DEF, XmlForm::Text);
        t.Xml("DEF2", &TAtribut::DEF2, XmlForm::Text);
        t.Xml("USERDATATYPE", &TAtribut::USERDATATYPE, XmlForm::Text);
        t.Xml("USERDEF", &TAtribut::USERDEF, XmlForm::Text);
        t.Xml("DESCRIPTION", &TAtribut::DESCRIPTION, XmlForm::CData, {"DESCR"});
        t.Xml("NOTES", &TAtribut::NOTES, XmlForm::CData);
        t.XmlUserVariables();
        // The writers of the three lists walk the same vector, which keeps their entries aligned.
        // Their readers do nothing, because a single list holds only one part of each triple.
        t.XmlCustom(
            "RELATIONFKIDS",
            [](const TAtribut& o, XmlLines& out) {
                WriteIdList(out, "RELATIONFKIDS", "RELATIONFKID", o.ExtraForeignKeys, &ForeignKeyRef::relationId);
            },
            ReadLater);
        t.XmlCustom(
            "ENTITYFKIDS",
            [](const TAtribut& o, XmlLines& out) {
                WriteIdList(out, "ENTITYFKIDS", "ENTITYFKID", o.ExtraForeignKeys, &ForeignKeyRef::entityId);
            },
            ReadLater);
        t.XmlCustom(
            "ATTRFKIDS",
            [](const TAtribut& o, XmlLines& out) {
                WriteIdList(out, "ATTRFKIDS", "ATTRFKID", o.ExtraForeignKeys, &ForeignKeyRef::attrId);
            },
            ReadLater);
        // Kept by the binary record, so written here too: without them a reload changes the
        // generated SQL and no longer recognises migrated columns.
        t.Xml("OVERRIDEDEFAULT", &TAtribut::OVERRIDEDEFAULT, XmlForm::Bool);
        t.Xml("OVERRIDECHECK", &TAtribut::OVERRIDECHECK, XmlForm::Bool);
        t.Xml("MIGRATED", &TAtribut::Migrated, XmlForm::Bool);
        t.Xml("INHERITEDFROMID", &TAtribut::InheritedFromId, XmlForm::Int);
        t.Xml("DEF3", &TAtribut::DEF3, XmlForm::Text);
        t.Xml("IDDEFAULT", &TAtribut::IDDEFAULT, XmlForm::Int);
        t.Xml("IDCHECK", &TAtribut::IDCHECK, XmlForm::Int);
        t.Xml("RESERVEDINT1008", &TAtribut::ReservedInt1008, XmlForm::Int);
        t.Xml("RESERVEDFLAG1009", &TAtribut::ReservedFlag1009, XmlForm::Bool);
        t.Xml("RESERVEDFLAG1019", &TAtribut::ReservedFlag1019, XmlForm::Bool);
        t.Xml("RESERVEDFLAG1022", &TAtribut::ReservedFlag1022, XmlForm::Bool);
    });
    return table;
}

void TAtribut::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TAtribut&>(source);
    PK = s.PK;
    FORCEDPK = s.FORCEDPK;
    ENTITYID = s.ENTITYID;
    DATATYPEID = s.DATATYPEID;
    DICTTYPEID = s.DICTTYPEID;
    ATTRFKID = s.ATTRFKID;
    RELATIONFKID = s.RELATIONFKID;
    ENTITYFKID = s.ENTITYFKID;
    InheritedFromId = s.InheritedFromId;
    ReservedInt1008 = s.ReservedInt1008;
    LENGTH = s.LENGTH;
    DECIMAL = s.DECIMAL;
    NOTNULL = s.NOTNULL;
    UNIQUE = s.UNIQUE;
    UNIQUECONSTRAINT = s.UNIQUECONSTRAINT;
    ROLENAME = s.ROLENAME;
    COLNAME = s.COLNAME;
    DEFAULT = s.DEFAULT;
    OVERRIDEDEFAULT = s.OVERRIDEDEFAULT;
    DEFAULTCONSTRAINT = s.DEFAULTCONSTRAINT;
    CHECK = s.CHECK;
    OVERRIDECHECK = s.OVERRIDECHECK;
    CHECKCONSTRAINT = s.CHECKCONSTRAINT;
    IDDEFAULT = s.IDDEFAULT;
    IDCHECK = s.IDCHECK;
    DEF = s.DEF;
    DEF2 = s.DEF2;
    DEF3 = s.DEF3;
    USERDATATYPE = s.USERDATATYPE;
    ReservedFlag1019 = s.ReservedFlag1019;
    USERDEF = s.USERDEF;
    DESCRIPTION = s.DESCRIPTION;
    NOTES = s.NOTES;
    ReservedFlag1022 = s.ReservedFlag1022;
    ReservedFlag1009 = s.ReservedFlag1009;
    Migrated = s.Migrated;
    // The texts are owned by a unique_ptr and need a copy of their own. Without it, an attribute
    // copied between reading and AfterLoad would lose its further references.
    loadedFkTexts_ = s.loadedFkTexts_ ? std::make_unique<ForeignKeyTexts>(*s.loadedFkTexts_) : nullptr;
    ExtraForeignKeys = s.ExtraForeignKeys;
    // Copied along so that key migration can still tell, on the copy, a propagated value from one
    // changed since.
    LastPropagated = s.LastPropagated;
}

bool TAtribut::IsEqual(const TBase& other) const {
    const auto& o = dynamic_cast<const TAtribut&>(other);
    // Texts are compared after TrimBlanks, so "QTY " equals "QTY". USERDEF is the exception below
    // and must match exactly.
    auto same = [](const std::string& a, const std::string& b) { return TrimBlanks(a) == TrimBlanks(b); };
    // The comparison leaves out FORCEDPK, the constraint names, the override flags, IDDEFAULT,
    // IDCHECK, Migrated, the further foreign keys and LastPropagated: two attributes that differ
    // only in these count as equal.
    return TBase::IsEqual(other) && ENTITYID == o.ENTITYID && PK == o.PK && DATATYPEID == o.DATATYPEID &&
           DICTTYPEID == o.DICTTYPEID && ATTRFKID == o.ATTRFKID && RELATIONFKID == o.RELATIONFKID &&
           ENTITYFKID == o.ENTITYFKID && InheritedFromId == o.InheritedFromId && ReservedInt1008 == o.ReservedInt1008 &&
           LENGTH == o.LENGTH && DECIMAL == o.DECIMAL && NOTNULL == o.NOTNULL && UNIQUE == o.UNIQUE &&
           same(ROLENAME, o.ROLENAME) && same(COLNAME, o.COLNAME) && same(DEFAULT, o.DEFAULT) && same(CHECK, o.CHECK) &&
           same(DEF, o.DEF) && same(DEF2, o.DEF2) && same(DEF3, o.DEF3) && ReservedFlag1019 == o.ReservedFlag1019 &&
           USERDEF == o.USERDEF && same(DESCRIPTION, o.DESCRIPTION) && same(NOTES, o.NOTES) &&
           ReservedFlag1022 == o.ReservedFlag1022 && ReservedFlag1009 == o.ReservedFlag1009 &&
           same(USERDATATYPE, o.USERDATATYPE);
}

bool TAtribut::SameName(const TBase& a, const TBase& b) const {
    // Compares the two arguments and not this object. An attribute with the role name "BuyerId"
    // therefore matches one without a role name whose NAME is "BuyerId".
    return SameTextTrim(dynamic_cast<const TAtribut&>(a).RoleNameOrName(),
                        dynamic_cast<const TAtribut&>(b).RoleNameOrName());
}

int32_t TAtribut::GetCountUserEditors() const {
    // The count, the indexed access and GetVariablesWithDefaults use the same level mask, so an
    // index below this count refers to the same set of editors.
    return CountUserEditors(UserEditMask(UserEditLevel::Attribute));
}

Variant TAtribut::GetUserEditors(int32_t index) const {
    return UserEditorAt(index, UserEditMask(UserEditLevel::Attribute));
}

std::string_view TAtribut::RoleNameOrName() const {
    // Both branches are turned into views before the choice is made, so that no temporary string
    // arises for the result to point into. The view refers to the member itself and must not be
    // kept past a change of ROLENAME or NAME.
    return IsBlank(ROLENAME) ? std::string_view(NAME) : std::string_view(ROLENAME);
}

std::string TAtribut::GetRoleQualifiedName() const {
    // ROLENAME "Buyer" with NAME "Id" gives "Buyer.Id"; a blank role name gives "Id" without the
    // dot.
    return IsBlank(ROLENAME) ? NAME : ROLENAME + "." + NAME;
}

void TAtribut::SetDataType(const TTyp& type) {
    // With a dictionary type the size and type come from the dictionary entry, so the call leaves
    // all three members as they are.
    if (DICTTYPEID != 0) {
        return;
    }
    DATATYPEID = type.ID;
    LENGTH = type.DEFAULTLENGTH;
    DECIMAL = type.DEFAULTDECIMAL;
}

void TAtribut::ConvertDataType(const TTyp& oldType, const TTyp& newType) {
    // Unlike SetDataType, this does not look at DICTTYPEID, and it hands the present LENGTH and
    // DECIMAL to the conversion instead of taking the new type's defaults.
    DATATYPEID = newType.ID;
    ConvertTypeSize(oldType, newType, LENGTH, DECIMAL);
}

TListVars& TAtribut::GetVariablesWithDefaults() {
    return VariablesWithDefaults(UserEditMask(UserEditLevel::Attribute));
}

std::string TAtribut::ExpandMacros(std::string_view text) const {
    StringList pairs;
    if (Owner() != nullptr) {
        if (const std::optional<std::string> table = Owner()->EntityTableName(ENTITYID)) {
            // Replaces the whole list, so it has to come before the "%colname%" pair is appended.
            // The list alternates placeholder and value; without a table name the first pair is
            // missing and "%tablename%" stays in the text.
            pairs = {"%tablename%", *table};
        }
    }
    pairs.push_back("%colname%");
    pairs.push_back(COLNAME);
    // For a column QTY, "%colname% > 0" becomes "QTY > 0".
    return ReplaceTextPairs(text, pairs);
}

const TDict_item* TAtribut::FindDictType() const {
    // The owner is tested first because an attribute can stand outside a model; such an attribute
    // has no dictionary type to find, whatever its DICTTYPEID.
    const TList_dict* dict = Owner() != nullptr ? Owner()->ListAs<TList_dict>(ListKind::DictTypes) : nullptr;
    return dict != nullptr ? dict->FindById(DICTTYPEID) : nullptr;
}

std::string TAtribut::GetEffectiveDefault() const {
    return ExpandMacros(GetEffectiveDefaultSource());
}

std::string TAtribut::GetEffectiveCheck() const {
    return ExpandMacros(GetEffectiveCheckSource());
}

std::string TAtribut::GetEffectiveDefaultSource() const {
    // The own text applies without a dictionary type or when it overrides that type's default.
    if (DICTTYPEID <= 0 || OVERRIDEDEFAULT) {
        return DEFAULT.str();
    }
    const TDict_item* dict = FindDictType();
    // A dictionary type that the model lacks gives an empty default; the attribute's own DEFAULT
    // is not used in its place.
    return dict != nullptr ? std::string(dict->DEFAULT) : std::string();
}

std::string TAtribut::GetEffectiveCheckSource() const {
    // Works like the default but has its own flag, so a column can override the check and still
    // take the dictionary's default.
    if (DICTTYPEID <= 0 || OVERRIDECHECK) {
        return CHECK.str();
    }
    const TDict_item* dict = FindDictType();
    return dict != nullptr ? std::string(dict->CHECK) : std::string();
}

std::string ColumnCheckSource(const TAtribut& attribute, const std::string& check) {
    // Uses the same test as GetEffectiveCheckSource, and the two must stay in step: otherwise the
    // word VALUE in an own check, where it may be a real column, would be replaced too.
    if (attribute.DICTTYPEID <= 0 || attribute.OVERRIDECHECK) {
        return check;
    }
    // The result still holds a placeholder and needs ExpandMacros afterwards: "VALUE > 0" becomes
    // "%colname% > 0" here and "QTY > 0" there.
    return ReplaceSqlWord(check, "VALUE", "%colname%");
}

std::string TAtribut::GetEffectiveUserDataType() const {
    // No override flag exists for this text: with a dictionary type set, the own USERDATATYPE is
    // ignored, even when the dictionary entry cannot be found.
    if (DICTTYPEID == 0) {
        return USERDATATYPE;
    }
    const TDict_item* dict = FindDictType();
    return dict != nullptr ? dict->USERDATATYPE : std::string();
}

std::string TAtribut::GetSQLDataType() const {
    if (DICTTYPEID > 0) {
        const TDict_item* dict = FindDictType();
        // The dictionary entry formats its type itself; the attribute's own LENGTH and DECIMAL
        // play no part here.
        return dict != nullptr ? dict->GetSQLDataType() : std::string();
    }
    const TList_typ* types = Owner() != nullptr ? Owner()->ListAs<TList_typ>(ListKind::DataTypes) : nullptr;
    const TTyp* type = types != nullptr ? types->FindById(DATATYPEID) : nullptr;
    // Only on this path do LENGTH and DECIMAL enter the type text. An attribute without an owner,
    // or with a DATATYPEID the model's list does not hold, gives an empty text instead of an
    // error, so callers have to expect one.
    return type != nullptr ? type->FormatType(LENGTH, DECIMAL) : std::string();
}

}  // namespace zentaro
