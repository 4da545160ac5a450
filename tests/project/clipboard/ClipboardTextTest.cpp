/*
 * Checks the clipboard's text form in both directions. The first test writes a copied shop model
 * and looks at the order of the lines, the second reads such lines into another clipboard and
 * writes them again, and the third feeds hand-written lines with shorter element names to the
 * reader. Reading goes through ReadBack, which parses the lines as XML and passes the resulting
 * element to ReadXml. ReadXml adds to what a clipboard holds, so a test that needs exact counts
 * starts with a new one.
 */
#include <gtest/gtest.h>

#include "ClipboardFixture.h"
#include "model/xml/XmlParser.h"

namespace zentaro::testing {
namespace {

// The clipboard's text form inside a FRAGMENT element, read back into a new clipboard.
void ReadBack(const StringList& lines, TSchranka& into) {
    // The written lines have several elements side by side and no common parent, so the wrapper
    // supplies the one element that ReadXml takes.
    TXmlParser parser;
    parser.SetText("<FRAGMENT>" + JoinLines(lines) + "</FRAGMENT>");
    parser.Parse();
    into.ReadXml(*parser.Root().ChildByName("FRAGMENT"));
}

// The lines that open or close an object element, in order.
StringList ObjectTags(const StringList& lines) {
    static const std::vector<std::string> objects = {"ENTITY",       "ATTRIBUTE", "RELATION",  "ALTERKEY",
                                                     "ALTERKEYITEM", "INDEX",     "INDEXITEM", "FREETEXT"};
    StringList tags;
    for (const std::string& line : lines) {
        for (const std::string& name : objects) {
            // Whole lines are compared, so a tag counts only when it stands alone: "<ENTITY>" is
            // collected, "<NAME>Customer</NAME>" is not.
            if (line == "<" + name + ">" || line == "</" + name + ">") {
                tags.push_back(line);
            }
        }
    }
    return tags;
}

TEST(ClipboardText, ObjectsAreWrittenInsideTheirEntityAndNotesAfterThem) {
    ShopModel shop;
    TFreetext& note = shop.p.build.Note("Remember");
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer, &shop.order, &note});
    StringList lines;
    clipboard.WriteXml(lines);
    EXPECT_EQ(lines[0], "<IDSERVER>100</IDSERVER>");
    // Customer comes with three attributes and owns the relation, since it is the parent; Order
    // follows with two attributes and no relation of its own. The note comes last, outside both
    // entities.
    EXPECT_EQ(
        ObjectTags(lines),
        (StringList{"<ENTITY>",     "<ATTRIBUTE>", "</ATTRIBUTE>", "<ATTRIBUTE>",  "</ATTRIBUTE>",   "<ATTRIBUTE>",
                    "</ATTRIBUTE>", "<RELATION>",  "</RELATION>",  "<ALTERKEY>",   "<ALTERKEYITEM>", "</ALTERKEYITEM>",
                    "</ALTERKEY>",  "<INDEX>",     "<INDEXITEM>",  "</INDEXITEM>", "</INDEX>",       "</ENTITY>",
                    "<ENTITY>",     "<ATTRIBUTE>", "</ATTRIBUTE>", "<ATTRIBUTE>",  "</ATTRIBUTE>",   "</ENTITY>",
                    "<FREETEXT>",   "</FREETEXT>"}));
    EXPECT_EQ(lines[1], "<ENTITY>");
    EXPECT_EQ(lines[2], "<NAME>Customer</NAME>");
}

TEST(ClipboardText, EverythingCopiedReadsBackNotesIncluded) {
    ShopModel shop;
    TFreetext& note = shop.p.build.Note("Remember\r\nthe milk");
    // A negative coordinate, bytes above 0x7F and text of several lines are values that a careless
    // writer or reader would change.
    note.POS = {-5, 256};
    shop.customer.NAME = "Z\xe1kazn\xedk";
    shop.customer.DESCRIPTION = {"first", "second"};
    TSchranka clipboard;
    shop.Copy(clipboard, {&shop.customer, &shop.order, &note});
    StringList lines;
    clipboard.WriteXml(lines);

    TSchranka read;
    // Set to another value first, so that the expectation below proves the reader took the ID from
    // the text.
    read.SourceDatabaseId = 7;
    ReadBack(lines, read);
    EXPECT_EQ(read.SourceDatabaseId, kTestDatabaseId);
    StringList again;
    read.WriteXml(again);
    // Comparing the second writing with the first covers each written field at once. A field the
    // writer left out would not show here, which is why some are also checked directly.
    EXPECT_EQ(again, lines);
    EXPECT_EQ(read.CopiedNotes.Count(), 1);
    EXPECT_EQ(read.CopiedNotes.GetItem(0)->TEXT, (StringList{"Remember", "the milk"}));
    EXPECT_EQ(read.CopiedEntities.GetItem(0)->NAME, "Z\xe1kazn\xedk");
    EXPECT_EQ(read.CopiedAttributes.Count(), 5);
    // Customer's three attributes take positions 0 to 2, so position 3 is Order's first one, the
    // foreign key that refers to Customer's key through the relation.
    EXPECT_EQ(read.CopiedAttributes.GetItem(3)->PrimaryForeignKey(),
              (ForeignKeyRef{shop.customerId.ID, shop.places.ID, shop.customer.ID}));

    ReadBack(lines, read);  // the reader appends
    EXPECT_EQ(read.CopiedEntities.Count(), 4);
}

TEST(ClipboardText, TheShortElementNamesOfOlderFilesAreRead) {
    // ENT, ATR, REL, ALTERKEYIT and INDIT are the short names; ALTERKEY and INDEX are spelled as
    // the writer spells them. The UNKNOWN element and the ATTRIBUTE after the closing ENT must add
    // nothing, so exactly one attribute is expected.
    const StringList lines = {
        "<IDSERVER>12</IDSERVER>",
        "<ENT><NAME>Customer</NAME><ID>3</ID><TABLENAME>CUST</TABLENAME>",
        "<ATR><NAME>Id</NAME><ID>8</ID><ENTITYID>3</ENTITYID></ATR>",
        "<REL><NAME>R</NAME><ID>2</ID><PARENTENTITYID>3</PARENTENTITYID><CHILDENTITYID>3</CHILDENTITYID></REL>",
        "<ALTERKEY><NAME>K</NAME><ID>4</ID><ENTITYID>3</ENTITYID>",
        "<ALTERKEYIT><ID>1</ID><ALTERKEYID>4</ALTERKEYID><ATTRIBUTEID>8</ATTRIBUTEID></ALTERKEYIT>",
        "<ALTERKEYIT><ID>2</ID><ALTERKEYID>4</ALTERKEYID><ATTRIBUTEID>8</ATTRIBUTEID></ALTERKEYIT>",
        "</ALTERKEY>",
        "<INDEX><NAME>I</NAME><ID>5</ID><ENTITYID>3</ENTITYID>",
        "<INDIT><ID>1</ID><INDEXID>5</INDEXID><ATTRIBUTEID>8</ATTRIBUTEID></INDIT>",
        "</INDEX>",
        "<UNKNOWN><NAME>skipped</NAME></UNKNOWN>",
        "</ENT>",
        "<ATTRIBUTE><NAME>outside any entity</NAME></ATTRIBUTE>",
    };
    TSchranka clipboard;
    ReadBack(lines, clipboard);
    EXPECT_EQ(clipboard.SourceDatabaseId, 12);
    ASSERT_EQ(clipboard.CopiedEntities.Count(), 1);
    EXPECT_EQ(clipboard.CopiedEntities.GetItem(0)->TABLENAME, "CUST");
    ASSERT_EQ(clipboard.CopiedAttributes.Count(), 1);
    EXPECT_EQ(clipboard.CopiedAttributes.GetItem(0)->ENTITYID, 3);
    EXPECT_EQ(clipboard.CopiedRelations.Count(), 1);
    EXPECT_EQ(clipboard.CopiedAlterKeys.Count(), 1);
    EXPECT_EQ(clipboard.CopiedAlterKeyItems.Count(), 2);
    EXPECT_EQ(clipboard.CopiedIndexes.Count(), 1);
    EXPECT_EQ(clipboard.CopiedIndexItems.GetItem(0)->ATTRIBUTEID, 8);
}

}  // namespace
}  // namespace zentaro::testing
