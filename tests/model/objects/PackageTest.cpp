#include <gtest/gtest.h>

#include "PartsTestSupport.h"
#include "model/base/AbstractError.h"
#include "model/common/ConvertError.h"
#include "model/lists/TList_Packages.h"
#include "model/objects/TPackage.h"

namespace zentaro::testing {
namespace {

void FillEveryField(TPackage& p) {
    p.ID = 12;
    p.NAME =
        "Bal\xED\xE8"
        "ek";
    p.GUID = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    p.ENABLED = true;
    p.COMPANY = "A & B";
    p.AUTHOR = "<me>";
    p.VERSION = "1.2";
    p.FILENAME = "reports.te2";
    p.DESCRIPTION = "line 1\r\nline 2";
    p.DATABASEID = -5000;
}

void ExpectSameFields(const TPackage& a, const TPackage& b) {
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.NAME, b.NAME);
    EXPECT_EQ(a.GUID, b.GUID);
    EXPECT_EQ(a.ENABLED, b.ENABLED);
    EXPECT_EQ(a.COMPANY, b.COMPANY);
    EXPECT_EQ(a.AUTHOR, b.AUTHOR);
    EXPECT_EQ(a.VERSION, b.VERSION);
    EXPECT_EQ(a.FILENAME, b.FILENAME);
    EXPECT_EQ(a.DESCRIPTION, b.DESCRIPTION);
    EXPECT_EQ(a.DATABASEID, b.DATABASEID);
}

TEST(TPackageTest, ElementLinesAndReadBack) {
    TPackage p(nullptr);
    EXPECT_FALSE(p.ENABLED);
    FillEveryField(p);
    const StringList lines = XmlLinesOf(p);
    const StringList expected = {
        "<PACKAGE>",
        "<NAME>Bal\xED\xE8"
        "ek</NAME>",
        "<ID>12</ID>",
        "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
        "<DATABASEID>-5000</DATABASEID>",
        "<ENABLED>1</ENABLED>",
        "<AUTHOR>&lt;me&gt;</AUTHOR>",
        "<COMPANY>A &amp; B</COMPANY>",
        "<VERSION>1.2</VERSION>",
        "<FILENAME>reports.te2</FILENAME>",
        "<DESCRIPTION><![CDATA[line 1\r\nline 2]]></DESCRIPTION>",
        "</PACKAGE>",
    };
    EXPECT_EQ(lines, expected);
    ExpectSameFields(*ReadElement<TPackage>(lines), p);

    TPackage copy(nullptr);
    copy.Assign(p);
    ExpectSameFields(copy, p);
}

TEST(TPackageTest, HasNoBinaryForm) {
    TPackage p(nullptr);
    EXPECT_THROW(RecordBytes(p), EAbstractError);
    EXPECT_EQ(TList_Packages(nullptr).ItemClassToken(), std::nullopt);
}

TEST(TPackageTest, ListReadsPackageChildrenInAnyFieldOrder) {
    Parsed parsed(
        std::string("<PACKAGES>"
                    "<PACKAGE><FILENAME>f.te2</FILENAME><ENABLED>1</ENABLED><ID>9</ID></PACKAGE>"
                    "<TEMPLATE><NAME>not a package</NAME></TEMPLATE>"
                    "<PACKAGE><NAME>second</NAME></PACKAGE>"
                    "</PACKAGES>"));
    TList_Packages list(nullptr);
    list.ReadXml(parsed.First());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0)->FILENAME, "f.te2");
    EXPECT_TRUE(list.GetItem(0)->ENABLED);
    EXPECT_EQ(list.GetItem(0)->ID, 9);
    EXPECT_EQ(list.GetItem(1)->NAME, "second");

    StringList lines;
    list.ToXmlLines(lines);
    EXPECT_EQ(lines.front(), "<PACKAGES>");
    EXPECT_EQ(lines.back(), "</PACKAGES>");
    TList_Packages again(nullptr);
    again.ReadXml(Parsed(lines).First());
    ASSERT_EQ(again.Count(), 2);
    ExpectSameFields(*again.GetItem(0), *list.GetItem(0));
}

TEST(TPackageTest, GuidThatDoesNotParseEndsTheRead) {
    TList_Packages list(nullptr);
    Parsed parsed(std::string("<PACKAGES><PACKAGE><NAME>p</NAME><GUID>{12}</GUID></PACKAGE></PACKAGES>"));
    EXPECT_THROW(list.ReadXml(parsed.First()), EConvertError);
}

}  // namespace
}  // namespace zentaro::testing
