/*
 * Checks that database definitions, and a user's customisations of them, pass through their tagged
 * text without loss. The work runs both ways: a literal fixture goes through ReadElement into an
 * object, its fields are compared, and LinesOf must then give back the same lines in the same
 * order. Other cases fill an object first and send it out and back, or copy it with Assign
 * instead. The rest cover what reading works out by itself, such as a default type, along with the
 * lookup of variables and the level of templates.
 */
#include <gtest/gtest.h>

#include "DefinitionFixtures.h"

namespace zentaro::testing {
namespace {

// One list element with line breaks inside. Joined into a text it reads like separate lines, but
// it must be split before a comparison with LinesOf. It has no break at its end because Text adds
// one after each element.
const char* const kTypeLines =
    "<TYPE>\n<NAME>int</NAME>\n<ID>4</ID>\n<GUID>{00000000-0000-0000-0000-000000000004}</GUID>\n"
    "<PHNAME>INT</PHNAME>\n<LLENGTH>0</LLENGTH>\n<LDECIMAL>0</LDECIMAL>\n<MAXLENGTH>0</MAXLENGTH>\n"
    "<MINLENGTH>0</MINLENGTH>\n<MAXDECIMAL>0</MAXDECIMAL>\n<MINDECIMAL>0</MINDECIMAL>\n"
    "<DEFAULTLENGTH>0</DEFAULTLENGTH>\n<DEFAULTDECIMAL>0</DEFAULTDECIMAL>\n<TRANSFORMCODE>INT32</TRANSFORMCODE>\n"
    "<TRANSFORMTO>INT32</TRANSFORMTO>\n<EXPORTTO>0</EXPORTTO>\n<EXPORTTOLENGTH>0</EXPORTTOLENGTH>\n"
    "<EXPORTTODECIMAL>0</EXPORTTODECIMAL>\n</TYPE>";

// A built-in definition as a definition file holds it, in the order the program writes.
const StringList kServerLines = {
    "<SERVER>",
    "<NAME>Tiny SQL</NAME>",
    "<ID>12</ID>",
    "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
    "<TEMPLATES>",
    "</TEMPLATES>",
    "<VARIABLES><![CDATA[lDRISupp 1\r\n]]></VARIABLES>",
    "<USEREDITS>",
    "</USEREDITS>",
    "<TYPELIST>",
    kTypeLines,
    "</TYPELIST>",
    "<TEXTOBJECTTYPES>",
    "<TEXTOBJECTTYPE>",
    "<NAME>View</NAME>",
    "<ID>3</ID>",
    "<GUID>{00000000-0000-0000-0000-000000000003}</GUID>",
    "<TEXTOBJECTTYPE>3</TEXTOBJECTTYPE>",
    "<DEFAULTNAME>View%d</DEFAULTNAME>",
    "</TEXTOBJECTTYPE>",
    "</TEXTOBJECTTYPES>",
    "<DISABLED>1</DISABLED>",
    "<MAXLENGTHTABLENAME>30</MAXLENGTHTABLENAME>",
    "<MAXLENGTHCOLNAME>31</MAXLENGTHCOLNAME>",
    "<MAXLENGTHINDEXNAME>32</MAXLENGTHINDEXNAME>",
    "<DEFAULTCHAR>_</DEFAULTCHAR>",
    "<INVALIDCHARACTERS>&amp;&lt;&gt;-</INVALIDCHARACTERS>",
    "<DELIMCHARACTERSPARSER>'</DELIMCHARACTERSPARSER>",
    "<DELIMCHARACTERSSCRIPT>;</DELIMCHARACTERSSCRIPT>",
    "<DEFAULTFOREIGNKEYNAME>fk_%childtablename%</DEFAULTFOREIGNKEYNAME>",
    "<DEFAULTTYPEID>4</DEFAULTTYPEID>",
    "<DESCRIPTION><![CDATA[Two\nlines]]></DESCRIPTION>",
    "<KEYWORDS><![CDATA[SELECT\r\nFROM\r\n]]></KEYWORDS>",
    "</SERVER>",
};

// Compared with the whole output of LinesOf, so empty sections count too: an empty list is still
// written, as an empty CDATA section. DISABLED is 2 here because a customisation keeps a state in
// it, while a definition reads it as a flag.
const StringList kCustomisationLines = {
    "<SERVER>",
    "<NAME>Tiny SQL</NAME>",
    "<ID>12</ID>",
    "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
    "<TEMPLATES>",
    "</TEMPLATES>",
    "<VARIABLES><![CDATA[]]></VARIABLES>",
    "<USEREDITS>",
    "</USEREDITS>",
    "<DISABLED>2</DISABLED>",
    "<DEFAULTTRIGGER><![CDATA[BEGIN\r\nEND\r\n]]></DEFAULTTRIGGER>",
    "<DEFAULTSTOREDPROCEDURE><![CDATA[]]></DEFAULTSTOREDPROCEDURE>",
    "<DEFAULTVIEW><![CDATA[SELECT\r\n]]></DEFAULTVIEW>",
    "<DEFAULTTYPEID>4</DEFAULTTYPEID>",
    "</SERVER>",
};

std::string Text(const StringList& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(Definition, FixtureReadsIntoEveryFieldAndWritesBackInTheSameOrder) {
    ttyp_sady d(nullptr);
    ReadElement(d, Text(kServerLines));
    EXPECT_EQ(d.NAME, "Tiny SQL");
    EXPECT_EQ(d.ID, 12);
    // Has no element of its own in the fixture: the answer comes from the line "lDRISupp 1" inside
    // the VARIABLES section.
    EXPECT_TRUE(d.GetDRISupp());
    // A wrong count ends the test here, before GetItem(0) asks for an item that is not there.
    ASSERT_EQ(d.DataTypes.Count(), 1);
    EXPECT_EQ(d.DataTypes.GetItem(0)->PHNAME, "INT");
    ASSERT_EQ(d.TextObjectTypes.Count(), 1);
    EXPECT_EQ(d.TextObjectTypes.GetItem(0)->DEFAULTNAME, "View%d");
    EXPECT_TRUE(d.DISABLED);
    EXPECT_EQ(d.MAXLENGTHTABLENAME, 30);
    EXPECT_EQ(d.MAXLENGTHCOLNAME, 31);
    EXPECT_EQ(d.MAXLENGTHINDEXNAME, 32);
    EXPECT_EQ(d.DEFAULTCHAR, "_");
    // The fixture holds the first three characters as entities. Reading decodes them, and the
    // comparison of lines at the end needs them escaped again.
    EXPECT_EQ(d.INVALIDCHARACTERS, "&<>-");
    EXPECT_EQ(d.DELIMCHARACTERSPARSER, "'");
    EXPECT_EQ(d.DELIMCHARACTERSSCRIPT, ";");
    EXPECT_EQ(d.DEFAULTFOREIGNKEYNAME, "fk_%childtablename%");
    EXPECT_EQ(d.DEFAULTTYPEID, 4);
    EXPECT_EQ(d.DESCRIPTION, "Two\nlines");
    // The break after FROM ends that line and does not start an empty third one.
    EXPECT_EQ(d.KEYWORDS, (StringList{"SELECT", "FROM"}));

    StringList expected = kServerLines;
    // The type list's lines as one string in the fixture.
    const StringList typeLines = SplitLines(kTypeLines);
    auto at = std::find(expected.begin(), expected.end(), std::string(kTypeLines));
    // The old iterator is invalid after the erase. The returned one points at the closing TYPELIST
    // line, so the split lines land just before it, where the single string stood.
    at = expected.erase(at);
    expected.insert(at, typeLines.begin(), typeLines.end());
    EXPECT_EQ(LinesOf(d), expected);
}

TEST(Definition, CustomisationFixtureReadsAndWritesInItsOrder) {
    TCustom_Typ_Sady c(nullptr);
    ReadElement(c, Text(kCustomisationLines));
    EXPECT_EQ(c.DISABLED, TCustom_Typ_Sady::kEnabledByUser);
    EXPECT_EQ(c.DEFAULTTRIGGER, (StringList{"BEGIN", "END"}));
    EXPECT_TRUE(c.DEFAULTSTOREDPROCEDURE.empty());
    EXPECT_EQ(c.DEFAULTVIEW, (StringList{"SELECT"}));
    EXPECT_EQ(c.DEFAULTTYPEID, 4);
    EXPECT_EQ(LinesOf(c), kCustomisationLines);
}

TEST(Definition, EveryFieldSurvivesWritingAndReading) {
    ttyp_sady original(nullptr);
    FillDefinition(original);
    ttyp_sady read(nullptr);
    ReadElement(read, JoinLines(LinesOf(original)));
    ExpectSameDefinition(original, read);
    // Neither comparison is enough alone. A field the writer forgets would be missing from both
    // sets of lines and show only in the comparison of fields, while a changed order shows only
    // here.
    EXPECT_EQ(LinesOf(read), LinesOf(original));

    TCustom_Typ_Sady custom(nullptr);
    FillCustomisation(custom);
    TCustom_Typ_Sady customRead(nullptr);
    ReadElement(customRead, JoinLines(LinesOf(custom)));
    ExpectSameCustomisation(custom, customRead);
    EXPECT_EQ(LinesOf(customRead), LinesOf(custom));
}

TEST(Definition, ReaderTakesChildrenInAnyOrderAndKeepsWhatItHeld) {
    ttyp_sady d(nullptr);
    d.Templates.AddNew()->NAME = "held";
    ReadElement(d,
                "<SERVER><DEFAULTCHAR>#$</DEFAULTCHAR><UNKNOWN>x</UNKNOWN><ID>5</ID>"
                "<TEMPLATES><TEMPLATE><NAME>read</NAME><ID>9</ID></TEMPLATE></TEMPLATES>"
                "<TYPELIST><TYPE><ID>30</ID></TYPE><TYPE><ID>20</ID></TYPE></TYPELIST></SERVER>");
    // Of "#$" only the first character is kept. The unknown element after it is passed over, and
    // the ID that follows is still read.
    EXPECT_EQ(d.DEFAULTCHAR, "#");
    EXPECT_EQ(d.ID, 5);
    // Reading adds to the list and does not clear it, so the template held before comes first.
    ASSERT_EQ(d.Templates.Count(), 2);
    EXPECT_EQ(d.Templates.GetItem(0)->NAME, "held");
    EXPECT_EQ(d.Templates.GetItem(1)->NAME, "read");
    // Types read keep their IDs; a type added afterwards gets a new one above them.
    EXPECT_EQ(d.DataTypes.AddNew()->ID, 31);
    // The next ID goes above the highest, not above the last: types 30 and 20 gave 31 and not 21,
    // and template 9 gives 10.
    EXPECT_EQ(d.Templates.AddNew()->ID, 10);
}

// The boundary lies between 4999 and 5000: with default 0, ID 5000 takes its first type, 7, while
// 4999 keeps 0. A default found in the list, such as 9, stays. With no types there is no first one
// to take, so 3 stays as well.
TEST(Definition, UserMadeDefinitionWithoutAValidDefaultTypeTakesItsFirstType) {
    struct Case {
        int32_t id;
        const char* types;
        int32_t defaultTypeId;
        int32_t expected;
    };
    const Case cases[] = {
        {5000, "<TYPE><ID>7</ID></TYPE><TYPE><ID>9</ID></TYPE>", 0, 7},
        {5000, "<TYPE><ID>7</ID></TYPE><TYPE><ID>9</ID></TYPE>", 9, 9},
        {5000, "", 3, 3},
        {4999, "<TYPE><ID>7</ID></TYPE>", 0, 0},
        {12, "<TYPE><ID>7</ID></TYPE><TYPE><ID>9</ID></TYPE>", 0, 0},
    };
    for (const Case& c : cases) {
        ttyp_sady d(nullptr);
        // The default stands before the types in this text, so whether it is valid can be settled
        // only once the list has been read.
        ReadElement(d, "<SERVER><ID>" + std::to_string(c.id) + "</ID><DEFAULTTYPEID>" +
                           std::to_string(c.defaultTypeId) + "</DEFAULTTYPEID><TYPELIST>" + c.types +
                           "</TYPELIST></SERVER>");
        EXPECT_EQ(d.DEFAULTTYPEID, c.expected) << c.id << " " << c.types << " " << c.defaultTypeId;
    }
}

TEST(Definition, AssignCopiesEveryFieldAndReplacesTheLists) {
    ttyp_sady source(nullptr);
    FillDefinition(source);
    // Gives the source a file of its own, which the copy must report through HasOwnFile below.
    source.OwnFileName = "/data/extra.ta2";
    ttyp_sady copy(nullptr);
    copy.Assign(source);
    ExpectSameDefinition(copy, source);
    // Assigning again does not pile up a second set of types, templates or editors.
    copy.Assign(source);
    ExpectSameDefinition(copy, source);
    // The copy owns its own objects.
    copy.DataTypes.GetItem(0)->NAME = "changed";
    copy.Templates.GetItem(0)->NAME = "changed";
    EXPECT_EQ(source.DataTypes.GetItem(0)->NAME, "varchar");
    EXPECT_EQ(source.Templates.GetItem(0)->NAME, "createtable");
    EXPECT_TRUE(copy.HasOwnFile());

    TCustom_Typ_Sady custom(nullptr);
    FillCustomisation(custom);
    TCustom_Typ_Sady customCopy(nullptr);
    customCopy.Assign(custom);
    customCopy.Assign(custom);
    ExpectSameCustomisation(customCopy, custom);
}

TEST(Definition, VariablesAnswerByNameWithoutRegardToCase) {
    ttyp_sady d(nullptr);
    d.UserVariables().SetLines({"LINDEXDESCENDSUPP 1", "lPkNotNull 0", "lDRISupp yes", "lDriParDelCascade -1"});
    bool found = false;
    EXPECT_TRUE(d.TryGetBoolVariable("lIndexDescendSupp", found));
    EXPECT_TRUE(found);
    EXPECT_FALSE(d.TryGetBoolVariable("lPkNotNull", found));
    EXPECT_TRUE(found);
    // found is still true from the call before, so the lookup has to clear it when the name is
    // missing.
    EXPECT_FALSE(d.TryGetBoolVariable("lViewsSupp", found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(d.GetIndexDescendSupp());
    EXPECT_FALSE(d.GetPkNotNull());
    EXPECT_FALSE(d.GetDRISupp());  // no integer
    // The variable is -1: other integers than 1 also count as true.
    EXPECT_TRUE(d.GetDriParDelCascade());
    EXPECT_FALSE(d.GetIndexCaseSensitive());
}

TEST(Definition, SetTemplateLevelReachesEveryTemplate) {
    ttyp_sady d(nullptr);
    FillDefinition(d);
    // Starts at another level than the one set below, so at least this template has to change.
    d.Templates.AddNew()->LEVEL = TTemplate::kModel;
    d.SetTemplateLevel(TTemplate::kDatabase);
    for (int i = 0; i < d.Templates.Count(); ++i) {
        EXPECT_EQ(d.Templates.GetItem(i)->LEVEL, TTemplate::kDatabase);
    }
}

}  // namespace
}  // namespace zentaro::testing
