#include <gtest/gtest.h>

#include "model/base/AbstractError.h"
#include "model/common/ConvertError.h"
#include "model/xml/XmlParser.h"
#include "support/TestObj.h"

namespace zentaro::testing {
namespace {

// The first element of the parsed text.
class ParsedElement {
public:
    explicit ParsedElement(const std::string& text) {
        parser_.SetText(text);
        parser_.Parse();
    }
    const TXmlElement& Get() const { return *parser_.Root().Child(0); }

private:
    TXmlParser parser_;
};

std::string Join(const StringList& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(XmlFrameTest, WritesFrameThenClassFields) {
    TTestObj o(nullptr);
    o.ID = 7;
    o.NAME = "a<b";
    o.GUID = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    o.PHNAME = "T&1";
    o.COUNT = -3;
    o.TEXT = "two\r\nlines";
    o.FLAG = false;
    o.KIND = 4;
    o.LINES = {"l1", "l2"};
    o.POS = {5, 6};
    o.UserVariables().SetString("Color", "red");
    StringList lines;
    o.ToXmlLines(lines);
    const StringList expected = {
        "<TESTOBJ>",
        "<NAME>a&lt;b</NAME>",
        "<ID>7</ID>",
        "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
        "<PHNAME>T&amp;1</PHNAME>",
        "<COUNT>-3</COUNT>",
        "<TEXT><![CDATA[two\r\nlines]]></TEXT>",
        "<FLAG>0</FLAG>",
        "<KIND>4</KIND>",
        "<LINES><![CDATA[l1\r\nl2\r\n]]></LINES>",
        "<POS><X>5</X><Y>6</Y></POS>",
        // no POINTS element while there are none
        "<VARIABLES><![CDATA[Color red\r\n]]></VARIABLES>",
        "</TESTOBJ>",
    };
    EXPECT_EQ(lines, expected);
}

TEST(XmlFrameTest, RoundTripKeepsEveryField) {
    TTestObj o(nullptr);
    o.ID = 12;
    o.NAME = "Fish & Chips";
    o.PHNAME = "<p>";
    o.COUNT = 2147483647;
    o.TEXT = "cdata ]]> inside";
    o.LINES = {"a", "", "c"};
    o.POS = {-1, 2};
    o.POINTS = {{1, 2}, {3, 4}};
    o.UserVariables().SetBoolean("Ok", true);
    StringList lines;
    o.ToXmlLines(lines);
    EXPECT_EQ(lines[1], "<NAME>Fish &amp; Chips</NAME>");

    ParsedElement element(Join(lines));
    TTestObj back(nullptr);
    back.ReadXmlFields(element.Get());
    EXPECT_EQ(back.NAME, "Fish & Chips");
    EXPECT_EQ(back.ID, 12);
    EXPECT_EQ(back.GUID, o.GUID);
    EXPECT_EQ(back.PHNAME, "<p>");
    EXPECT_EQ(back.COUNT, 2147483647);
    EXPECT_EQ(back.TEXT, "cdata ]]> inside");
    EXPECT_EQ(back.LINES, o.LINES);
    EXPECT_EQ(back.POS, o.POS);
    EXPECT_EQ(back.POINTS, o.POINTS);
    EXPECT_TRUE(back.UserVariables().GetBoolean("Ok"));
}

TEST(XmlFrameTest, OlderNamesLaterElementsAndUnknownChildren) {
    ParsedElement element(
        "<TESTOBJ><PHYSNAME>old</PHYSNAME><TXT>t1</TXT><UNKNOWN>9</UNKNOWN>text<PHNAME>new</PHNAME>"
        "<KIND>258</KIND><name>lower</name><NAME>N</NAME></TESTOBJ>");
    TTestObj o(nullptr);
    o.ReadXmlFields(element.Get());
    EXPECT_EQ(o.PHNAME, "new");  // the later element wins, whichever of its names it uses
    EXPECT_EQ(o.TEXT, "t1");
    EXPECT_EQ(o.KIND, 2);    // a byte field keeps the low 8 bits
    EXPECT_EQ(o.NAME, "N");  // names compare exactly: "name" is not NAME
}

TEST(XmlFrameTest, MalformedGuidNamesElementAndObject) {
    struct Case {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {"<TESTOBJ><NAME>Order</NAME><GUID>{1234}</GUID></TESTOBJ>",
         "'{1234}' is not a valid GUID in element GUID of TESTOBJ \"Order\""},
        {"<TESTOBJ><GUID></GUID></TESTOBJ>", "'' is not a valid GUID in element GUID of TESTOBJ \"\""},
    };
    for (const Case& c : cases) {
        ParsedElement element(c.xml);
        TTestObj o(nullptr);
        try {
            o.ReadXmlFields(element.Get());
            ADD_FAILURE() << "no error for " << c.xml;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(XmlFrameTest, ClassWithoutElementNameAnswersAbstractError) {
    TTestObj2 o(nullptr);
    StringList lines;
    EXPECT_THROW(o.ToXmlLines(lines), EAbstractError);
    // The fields alone are still there: the frame needs no element name.
    o.WriteXmlFields(lines);
    EXPECT_EQ(lines.size(), 3u);
}

}  // namespace
}  // namespace zentaro::testing
