/*
 * Fills definition objects with varied values and compares two of them field by field. FillBase
 * sets what a built-in definition and a customisation have in common; FillDefinition and
 * FillCustomisation call it first and then add their own fields, and the Expect functions are
 * layered the same way. Nested lists are compared as the XML lines their items write, so a field
 * that is not written takes no part in the comparison.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/xml/XmlParser.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/definitions/ttyp_sady.h"

// Definitions with every field set, and field-by-field comparison, for the tests of this folder.
namespace zentaro::testing {

inline const Guid kFixtureGuid = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");

// ToXmlLines appends to the list it is given, so this starts from an empty one and returns only
// what the object wrote.
inline StringList LinesOf(const TBase& object) {
    StringList lines;
    object.ToXmlLines(lines);
    return lines;
}

// The element name belongs to the list, so one call writes all its items the same way. Two empty
// lists give no lines and compare equal.
inline StringList ListLines(const TListCleared& list) {
    StringList lines;
    for (const TBase* item : list) {
        // User editors write their whole element through WriteXmlFields.
        if (list.GetXmlElementName() == "USEREDITS") {
            item->WriteXmlFields(lines);
        } else {
            item->ToXmlLines(lines);
        }
    }
    return lines;
}

// The first element of the text, read into object.
inline void ReadElement(TBase& object, const std::string& text) {
    // ASSERT_GE leaves through a plain return, so this function has to return void; on a text
    // without an element the object stays unread and the caller runs on.
    TXmlParser parser;
    parser.SetText(text);
    parser.Parse();
    ASSERT_GE(parser.Root().ChildCount(), 1);
    object.ReadXmlFields(*parser.Root().Child(0));
}

inline void FillBase(TTyp_sady_predek& d) {
    d.ID = 12;
    // A hex escape takes in every hex digit after it, so the next character must not be one: here
    // the z ends the first escape.
    d.NAME = "Datab\xE1ze \xDA\xC8 <1>";  // Windows-1250 a acute, U acute, C caron
    d.GUID = kFixtureGuid;
    TTemplate* t = d.Templates.AddNew();
    t->NAME = "createtable";
    t->VALUE = {"CREATE TABLE %table% (", "%columns%", ")"};
    t->CREATED = 45000.5;
    t->MODIFIED = 45001.25;
    d.UserVariables().SetLines({"lDRISupp 1", "ConstraintLength 18", "Caption \x8Eivot"});
    TUserEdit* e = d.UserEdits.AddNew();
    e->NAME = "Owner";
    e->CAPTION = "Owner";
    e->LEVEL = 2;
    e->LENGTH = -1;
}

// A built-in definition with every field away from its default.
inline void FillDefinition(ttyp_sady& d) {
    FillBase(d);
    d.MAXLENGTHTABLENAME = 65535;
    d.MAXLENGTHCOLNAME = 256;
    d.MAXLENGTHINDEXNAME = 255;
    d.DEFAULTCHAR = "_";
    d.INVALIDCHARACTERS = "<&> -";
    d.DELIMCHARACTERSPARSER = "'\"";
    d.DELIMCHARACTERSSCRIPT = ";";
    d.DEFAULTFOREIGNKEYNAME = "fk_%childtablename%_%parenttablename%";
    d.DEFAULTTYPEID = 9;
    d.DISABLED = true;
    // The last keyword is S caron and Z caron in Windows-1250, so a keyword outside ASCII is
    // covered too.
    d.KEYWORDS = {"SELECT", "FROM", "\x8A\x8E"};
    // Holds a CR LF pair and the markup characters < and &, which must come through XML unchanged
    // for a round trip to compare equal.
    d.DESCRIPTION = "First line\r\nsecond <line> & more";
    TTyp* type = d.DataTypes.AddNew();
    type->ID = 7;
    type->NAME = "varchar";
    type->PHNAME = "VARCHAR";
    type->LLENGTH = true;
    type->MAXLENGTH = 4000;
    type->MINLENGTH = 1;
    type->DEFAULTLENGTH = 50;
    type->TRANSFORMCODE = "STR";
    type->TRANSFORMTO = "STR;CLOB,-1";
    TTyp* number = d.DataTypes.AddNew();
    // 9 is also the DEFAULTTYPEID set above, and the EXPORTTO below is the ID of the varchar type,
    // so both numbers occur as type IDs here.
    number->ID = 9;
    number->NAME = "numeric";
    number->LDECIMAL = true;
    number->MINDECIMAL = -3;
    number->EXPORTTO = 7;
    TTextObjectType* kind = d.TextObjectTypes.AddNew();
    kind->NAME = "Sequence";
    kind->TEXTOBJECTTYPE = 2;
    kind->DEFAULTNAME = "Sequence%d";
}

inline void FillCustomisation(TCustom_Typ_Sady& c) {
    FillBase(c);
    c.DEFAULTTYPEID = -7;
    c.DISABLED = TCustom_Typ_Sady::kEnabledByUser;
    c.DEFAULTTRIGGER = {"BEGIN", "  NULL;", "END"};
    c.DEFAULTSTOREDPROCEDURE = {"proc \x9A"};
    c.DEFAULTVIEW = {"", "SELECT 1"};
}

inline void ExpectSameBase(TTyp_sady_predek& a, TTyp_sady_predek& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.NAME, b.NAME);
    EXPECT_EQ(a.GUID, b.GUID);
    EXPECT_EQ(a.OwnFileName, b.OwnFileName);
    // Run on both sides before the lines are read, so that both are compared in the same state.
    a.StoreUserVariables();
    b.StoreUserVariables();
    EXPECT_EQ(a.UserVariables().Lines(), b.UserVariables().Lines()) << a.NAME;
    EXPECT_EQ(ListLines(a.Templates), ListLines(b.Templates)) << a.NAME;
    EXPECT_EQ(ListLines(a.UserEdits), ListLines(b.UserEdits)) << a.NAME;
}

inline void ExpectSameDefinition(ttyp_sady& a, ttyp_sady& b) {
    ExpectSameBase(a, b);
    EXPECT_EQ(a.MAXLENGTHTABLENAME, b.MAXLENGTHTABLENAME) << a.NAME;
    EXPECT_EQ(a.MAXLENGTHCOLNAME, b.MAXLENGTHCOLNAME) << a.NAME;
    EXPECT_EQ(a.MAXLENGTHINDEXNAME, b.MAXLENGTHINDEXNAME) << a.NAME;
    EXPECT_EQ(a.DEFAULTCHAR, b.DEFAULTCHAR) << a.NAME;
    EXPECT_EQ(a.INVALIDCHARACTERS, b.INVALIDCHARACTERS) << a.NAME;
    EXPECT_EQ(a.DELIMCHARACTERSPARSER, b.DELIMCHARACTERSPARSER) << a.NAME;
    EXPECT_EQ(a.DELIMCHARACTERSSCRIPT, b.DELIMCHARACTERSSCRIPT) << a.NAME;
    EXPECT_EQ(a.DEFAULTFOREIGNKEYNAME, b.DEFAULTFOREIGNKEYNAME) << a.NAME;
    EXPECT_EQ(a.DEFAULTTYPEID, b.DEFAULTTYPEID) << a.NAME;
    EXPECT_EQ(a.DISABLED, b.DISABLED) << a.NAME;
    EXPECT_EQ(a.KEYWORDS, b.KEYWORDS) << a.NAME;
    EXPECT_EQ(a.DESCRIPTION, b.DESCRIPTION) << a.NAME;
    EXPECT_EQ(ListLines(a.DataTypes), ListLines(b.DataTypes)) << a.NAME;
    EXPECT_EQ(ListLines(a.TextObjectTypes), ListLines(b.TextObjectTypes)) << a.NAME;
}

inline void ExpectSameCustomisation(TCustom_Typ_Sady& a, TCustom_Typ_Sady& b) {
    ExpectSameBase(a, b);
    EXPECT_EQ(a.DEFAULTTYPEID, b.DEFAULTTYPEID);
    EXPECT_EQ(a.DISABLED, b.DISABLED);
    EXPECT_EQ(a.DEFAULTTRIGGER, b.DEFAULTTRIGGER);
    EXPECT_EQ(a.DEFAULTSTOREDPROCEDURE, b.DEFAULTSTOREDPROCEDURE);
    EXPECT_EQ(a.DEFAULTVIEW, b.DEFAULTVIEW);
}

}  // namespace zentaro::testing
