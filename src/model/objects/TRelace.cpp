/*
 * Gives a relationship between a parent and a child entity its stored form, copying, comparison,
 * user editor access and macro expansion. The entities are known by ID only and are looked up in
 * the owner's entity list when their table names are needed, so a relation without an owner can
 * still be expanded, but with fewer macros replaced. One table lists the fields for both the
 * binary and the XML form. Assign and IsEqual keep their own lists, and that of IsEqual is
 * shorter.
 */
#include "model/objects/TRelace.h"

#include "model/base/ModelContext.h"
#include "model/lists/TList_entity.h"
#include "model/objects/ByteAsInt32.h"

namespace zentaro {

namespace {

// Joins three ways of finding nothing into one null result: no owner, no entity list, or no entity
// with this ID. Callers need only a single test.
const TEntita* FindEntity(const TRelace& relation, int32_t id) {
    ModelContext* owner = relation.Owner();
    const TList_entity* entities = owner != nullptr ? owner->ListAs<TList_entity>(ListKind::Entities) : nullptr;
    return entities != nullptr ? entities->FindById(id) : nullptr;
}

}  // namespace

const FieldTable& TRelace::Fields() {
    static const FieldTable table = FieldTable::Build<TRelace>(nullptr, [](FieldTableBuilder<TRelace>& t) {
        t.ClassToken(107);
        t.XmlElement("RELATION");
        t.Binary(1000, &TRelace::PARENTENTITYID);
        t.Binary(1001, &TRelace::CHILDENTITYID);
        t.Binary(1002, &TRelace::TYPE);
        t.Binary(1003, &TRelace::PARCIALITYPARENT);
        t.Binary(1004, &TRelace::PARCIALITYCHILD);
        // The generation choices are bytes stored as 32-bit integers.
        BinaryByteAsInt32(t, 1022, &TRelace::LDRIPARUPDRESTRICT);
        // The members of this run all need the same helper, because the record holds four bytes
        // for a member of one byte.
        BinaryByteAsInt32(t, 1023, &TRelace::LDRIPARUPDCASCADE);
        BinaryByteAsInt32(t, 1024, &TRelace::LDRIPARUPDSETNULL);
        BinaryByteAsInt32(t, 1025, &TRelace::LDRIPARUPDSETDEFAULT);
        BinaryByteAsInt32(t, 1026, &TRelace::LDRIPARDELRESTRICT);
        BinaryByteAsInt32(t, 1027, &TRelace::LDRIPARDELCASCADE);
        BinaryByteAsInt32(t, 1028, &TRelace::LDRIPARDELSETNULL);
        BinaryByteAsInt32(t, 1029, &TRelace::LDRIPARDELSETDEFAULT);
        BinaryByteAsInt32(t, 1030, &TRelace::LDRICHILDINSRESTRICT);
        BinaryByteAsInt32(t, 1031, &TRelace::LDRICHILDUPDRESTRICT);
        // The numbers do not follow the order of the lines: 1031 is followed by 1021 and then by
        // 1005. Check the whole list for a clash before giving a new field a number; 1033 is the
        // highest used here.
        t.Binary(1021, &TRelace::CARDINALITYNVALUE);
        t.Binary(1005, &TRelace::PARENTINSERTINTEGRITY);
        t.Binary(1006, &TRelace::PARENTUPDATEINTEGRITY);
        t.Binary(1007, &TRelace::PARENTDELETEINTEGRITY);
        t.Binary(1008, &TRelace::CHILDINSERTINTEGRITY);
        t.Binary(1009, &TRelace::CHILDUPDATEINTEGRITY);
        t.Binary(1010, &TRelace::CHILDDELETEINTEGRITY);
        t.Binary(1011, &TRelace::DESCRIPTION);
        t.Binary(1019, &TRelace::NOTES);
        t.Binary(1012, &TRelace::ReservedText);
        t.Binary(1013, &TRelace::FKCONSTRAINT);
        t.Binary(1014, &TRelace::ATTRIBUTEKEYID);
        t.Binary(1015, &TRelace::CORRECTION);
        t.Binary(1016, &TRelace::KEYTYPE);
        t.Binary(1018, &TRelace::GENERATE);
        t.Binary(1032, &TRelace::COLOR);
        t.Binary(1033, &TRelace::POINTS);
        // Number 1017 is taken by the user variables, between KEYTYPE at 1016 and GENERATE at
        // 1018.
        t.BinaryUserVariables(1017);

        // Byte fields read from XML keep the low 8 bits of the number, as old files may hold any.
        t.Xml("PARENTENTITYID", &TRelace::PARENTENTITYID, XmlForm::Int, {"IDENTFROM"});
        // The name in braces is a second element name for the same field, here IDENTTO for
        // CHILDENTITYID.
        t.Xml("CHILDENTITYID", &TRelace::CHILDENTITYID, XmlForm::Int, {"IDENTTO"});
        t.Xml("TYPE", &TRelace::TYPE, XmlForm::Int, {"TYPEREL"});
        t.Xml("KEYTYPE", &TRelace::KEYTYPE, XmlForm::Int);
        t.Xml("ATTRIBUTEKEYID", &TRelace::ATTRIBUTEKEYID, XmlForm::Int);
        t.Xml("FKCONSTRAINT", &TRelace::FKCONSTRAINT, XmlForm::Text);
        t.Xml("PARCIALITYPARENT", &TRelace::PARCIALITYPARENT, XmlForm::Int, {"PARC1"});
        t.Xml("PARCIALITYCHILD", &TRelace::PARCIALITYCHILD, XmlForm::Int, {"PARC2"});
        t.Xml("CARDINALITYNVALUE", &TRelace::CARDINALITYNVALUE, XmlForm::Int);
        t.Xml("CORRECTION", &TRelace::CORRECTION, XmlForm::Point, {"DPOSLABEL"});
        t.Xml("PARENTUPDATEINTEGRITY", &TRelace::PARENTUPDATEINTEGRITY, XmlForm::Int, {"INTEGPARUPDATE"});
        t.Xml("PARENTDELETEINTEGRITY", &TRelace::PARENTDELETEINTEGRITY, XmlForm::Int, {"INTEGPARDELETE"});
        t.Xml("PARENTINSERTINTEGRITY", &TRelace::PARENTINSERTINTEGRITY, XmlForm::Int, {"INTEGPARINSERT"});
        t.Xml("CHILDUPDATEINTEGRITY", &TRelace::CHILDUPDATEINTEGRITY, XmlForm::Int, {"INTEGCHUPDATE"});
        t.Xml("CHILDDELETEINTEGRITY", &TRelace::CHILDDELETEINTEGRITY, XmlForm::Int, {"INTEGCHDELETE"});
        t.Xml("CHILDINSERTINTEGRITY", &TRelace::CHILDINSERTINTEGRITY, XmlForm::Int, {"INTEGCHINSERT"});
        // The generation choices are plain numbers in XML, without the 32-bit helper of the binary
        // form. As they are bytes, a value of 258 is kept as 2 (258 - 256).
        t.Xml("LDRIPARUPDRESTRICT", &TRelace::LDRIPARUPDRESTRICT, XmlForm::Int);
        t.Xml("LDRIPARUPDCASCADE", &TRelace::LDRIPARUPDCASCADE, XmlForm::Int);
        t.Xml("LDRIPARUPDSETNULL", &TRelace::LDRIPARUPDSETNULL, XmlForm::Int);
        t.Xml("LDRIPARUPDSETDEFAULT", &TRelace::LDRIPARUPDSETDEFAULT, XmlForm::Int);
        t.Xml("LDRIPARDELRESTRICT", &TRelace::LDRIPARDELRESTRICT, XmlForm::Int);
        t.Xml("LDRIPARDELCASCADE", &TRelace::LDRIPARDELCASCADE, XmlForm::Int);
        t.Xml("LDRIPARDELSETNULL", &TRelace::LDRIPARDELSETNULL, XmlForm::Int);
        t.Xml("LDRIPARDELSETDEFAULT", &TRelace::LDRIPARDELSETDEFAULT, XmlForm::Int);
        t.Xml("LDRICHILDINSRESTRICT", &TRelace::LDRICHILDINSRESTRICT, XmlForm::Int);
        t.Xml("LDRICHILDUPDRESTRICT", &TRelace::LDRICHILDUPDRESTRICT, XmlForm::Int);
        t.Xml("COLOR", &TRelace::COLOR, XmlForm::Int);
        t.Xml("POINTS", &TRelace::POINTS, XmlForm::PointList);
        t.Xml("GENERATE", &TRelace::GENERATE, XmlForm::Bool);
        t.Xml("DESCRIPTION", &TRelace::DESCRIPTION, XmlForm::CData, {"DESCR"});
        t.Xml("NOTES", &TRelace::NOTES, XmlForm::CData);
        t.XmlUserVariables();
        // Kept by the binary form, so kept here too: a save as XML must not lose it.
        t.Xml("RESERVEDTEXT", &TRelace::ReservedText, XmlForm::CData);
    });
    return table;
}

// The source must be a TRelace, or the reference cast throws std::bad_cast. A field added to the
// table needs a line here too, or copies lose it without any error.
void TRelace::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TRelace&>(source);
    // The entities are copied as IDs, not as objects: FindEntity looks them up in the model that
    // owns the copy, so under another owner the same numbers must be valid there.
    PARENTENTITYID = s.PARENTENTITYID;
    CHILDENTITYID = s.CHILDENTITYID;
    TYPE = s.TYPE;
    DESCRIPTION = s.DESCRIPTION;
    NOTES = s.NOTES;
    COLOR = s.COLOR;
    PARCIALITYPARENT = s.PARCIALITYPARENT;
    PARCIALITYCHILD = s.PARCIALITYCHILD;
    CARDINALITYNVALUE = s.CARDINALITYNVALUE;
    PARENTUPDATEINTEGRITY = s.PARENTUPDATEINTEGRITY;
    PARENTDELETEINTEGRITY = s.PARENTDELETEINTEGRITY;
    PARENTINSERTINTEGRITY = s.PARENTINSERTINTEGRITY;
    CHILDUPDATEINTEGRITY = s.CHILDUPDATEINTEGRITY;
    CHILDDELETEINTEGRITY = s.CHILDDELETEINTEGRITY;
    CHILDINSERTINTEGRITY = s.CHILDINSERTINTEGRITY;
    LDRIPARUPDRESTRICT = s.LDRIPARUPDRESTRICT;
    LDRIPARUPDCASCADE = s.LDRIPARUPDCASCADE;
    LDRIPARUPDSETNULL = s.LDRIPARUPDSETNULL;
    LDRIPARUPDSETDEFAULT = s.LDRIPARUPDSETDEFAULT;
    LDRIPARDELRESTRICT = s.LDRIPARDELRESTRICT;
    LDRIPARDELCASCADE = s.LDRIPARDELCASCADE;
    LDRIPARDELSETNULL = s.LDRIPARDELSETNULL;
    LDRIPARDELSETDEFAULT = s.LDRIPARDELSETDEFAULT;
    LDRICHILDINSRESTRICT = s.LDRICHILDINSRESTRICT;
    LDRICHILDUPDRESTRICT = s.LDRICHILDUPDRESTRICT;
    ReservedText = s.ReservedText;
    FKCONSTRAINT = s.FKCONSTRAINT;
    GENERATE = s.GENERATE;
    CORRECTION = s.CORRECTION;
    KEYTYPE = s.KEYTYPE;
    ATTRIBUTEKEYID = s.ATTRIBUTEKEYID;
    // POINTS is the one member here that is set through a method; a plain assignment would bypass
    // what SetPoints does.
    SetPoints(s.POINTS);
}

// An object of another class compares unequal, since the cast gives null and the test for it comes
// first. The three texts are compared after TrimBlanks, so differences that it removes do not
// count. COLOR, POINTS, CORRECTION, GENERATE, FKCONSTRAINT, CARDINALITYNVALUE and the LDRI choices
// are not compared in this list: two relations that differ only in color can be equal.
bool TRelace::IsEqual(const TBase& other) const {
    const auto* o = dynamic_cast<const TRelace*>(&other);
    return o != nullptr && TBase::IsEqual(other) && PARENTENTITYID == o->PARENTENTITYID &&
           CHILDENTITYID == o->CHILDENTITYID && TYPE == o->TYPE &&
           TrimBlanks(DESCRIPTION) == TrimBlanks(o->DESCRIPTION) && TrimBlanks(NOTES) == TrimBlanks(o->NOTES) &&
           TrimBlanks(ReservedText) == TrimBlanks(o->ReservedText) && PARCIALITYPARENT == o->PARCIALITYPARENT &&
           PARCIALITYCHILD == o->PARCIALITYCHILD && PARENTUPDATEINTEGRITY == o->PARENTUPDATEINTEGRITY &&
           PARENTDELETEINTEGRITY == o->PARENTDELETEINTEGRITY && PARENTINSERTINTEGRITY == o->PARENTINSERTINTEGRITY &&
           CHILDUPDATEINTEGRITY == o->CHILDUPDATEINTEGRITY && CHILDDELETEINTEGRITY == o->CHILDDELETEINTEGRITY &&
           CHILDINSERTINTEGRITY == o->CHILDINSERTINTEGRITY && KEYTYPE == o->KEYTYPE &&
           ATTRIBUTEKEYID == o->ATTRIBUTEKEYID;
}

// Uses the same relationship mask as GetUserEditors and GetVariablesWithDefaults; the three must
// agree, or the count, the positions and the variables would refer to different sets of editors.
int32_t TRelace::GetCountUserEditors() const {
    return CountUserEditors(UserEditMask(UserEditLevel::Relationship));
}

Variant TRelace::GetUserEditors(int32_t index) const {
    return UserEditorAt(index, UserEditMask(UserEditLevel::Relationship));
}

// Returns the list by reference, so what a caller changes through it is changed in the list
// itself. This is also why the method is not const.
TListVars& TRelace::GetVariablesWithDefaults() {
    return VariablesWithDefaults(UserEditMask(UserEditLevel::Relationship));
}

// Collects placeholder and replacement in turn, then replaces them in one call. With parent table
// ORDERS, child table ITEMS and NAME FK1, "%relname%: %childtablename% to %parenttablename%"
// becomes "FK1: ITEMS to ORDERS".
std::string TRelace::ExpandRelationMacros(std::string_view text) const {
    StringList pairs;
    // A parent that is not found adds no pair, so its placeholder stays in the text instead of
    // turning into an empty name.
    if (const TEntita* parent = FindEntity(*this, PARENTENTITYID)) {
        pairs.insert(pairs.end(), {"%parenttablename%", parent->TABLENAME});
    }
    // Looked up separately from the parent, so one missing entity does not stop the other from
    // being replaced. When both IDs are the same, both placeholders get the same table name.
    if (const TEntita* child = FindEntity(*this, CHILDENTITYID)) {
        pairs.insert(pairs.end(), {"%childtablename%", child->TABLENAME});
    }
    // Added without a condition, as the name belongs to the relation itself and needs no owner.
    pairs.insert(pairs.end(), {"%relname%", NAME});
    return ReplaceTextPairs(text, pairs);
}

}  // namespace zentaro
