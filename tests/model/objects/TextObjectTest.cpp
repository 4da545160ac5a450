#include <gtest/gtest.h>

#include "model/base/AbstractError.h"
#include "model/lists/TList_TextObjectTypes.h"
#include "model/lists/TList_TextObjects.h"
#include "model/stream/LoadError.h"
#include "support/DispatchCalls.h"
#include "support/FakeModel.h"
#include "support/StoredForms.h"
#include "support/VariantValues.h"

namespace zentaro::testing {
namespace {

TEST(TextObjectTest, NewTextObjectIsEnabled) {
    EXPECT_TRUE(TTextObject(nullptr).ENABLED);
    FakeModel model;
    auto& list = model.MakeList<TList_TextObjects>(ListKind::TextObjects);
    EXPECT_TRUE(list.AddNew()->ENABLED);
    EXPECT_EQ(list.ItemClassToken(), 137);
    EXPECT_EQ(list.GetXmlElementName(), "TEXTOBJECTS");
}

TEST(TextObjectTest, FixtureHoldsTheRecordAndElementOrder) {
    TTextObject object(nullptr);
    SetFixtureFrame(object);
    object.SOURCE = {"s"};
    object.ENABLED = false;
    object.TYPE = 3;
    ExpectFixture(
        object,
        std::string("89 00 ") + kFixtureFrameHex +
            " E8 03 01 00 00 00 02 00 00 00 73 00"  // 1000 SOURCE
            " E9 03 00"                             // 1001 ENABLED
            " EA 03 03 00 00 00"                    // 1002 TYPE
            " F5 01",
        FixtureXml("TEXTOBJECT", {"<TYPE>3</TYPE>", "<ENABLED>0</ENABLED>", "<SOURCE><![CDATA[s\r\n]]></SOURCE>"}));
}

TEST(TextObjectTest, EveryFieldSurvivesBothFormsAndAssign) {
    TTextObject object(nullptr);
    object.ID = -256;
    object.NAME = "v_\xE8";
    object.SOURCE = {"create view v as", "  select * from t where a < 1 and b > 2 ]]>", ""};
    object.ENABLED = false;
    object.TYPE = -1;
    ExpectStoredFormsKeepEveryField(object);
    TTextObject copy(nullptr);
    copy.Assign(object);
    EXPECT_EQ(RecordBytes(copy), RecordBytes(object));
}

TEST(TextObjectTest, UnknownTagEndsTheLoadNamingTheClass) {
    TTextObject object(nullptr);
    try {
        ReadRecord(object, HexBytes(std::string("89 00 ") + kFixtureFrameHex + " EB 03 00 00 00 00 F5 01"));
        FAIL() << "no load error";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "In TTextObject SST occures an error on item no. 1003");
    }
}

TEST(TextObjectTest, ScriptMembersWriteWithoutTheReadOnlyCheck) {
    FakeModel model;
    model.readOnly = true;
    TTextObject object(&model);
    EXPECT_TRUE(PutProp(object, "Source", Str("a\r\nb")).Succeeded());
    EXPECT_EQ(object.SOURCE, (StringList{"a", "b"}));
    EXPECT_EQ(GetProp(object, "Source").value, Str("a\r\nb\r\n"));
    EXPECT_TRUE(PutProp(object, "Enabled", Variant::FromBool(false)).Succeeded());
    EXPECT_TRUE(PutProp(object, "Type", Variant::FromI4(4)).Succeeded());
    EXPECT_FALSE(object.ENABLED);
    EXPECT_EQ(GetProp(object, "Type").value, Variant::FromI4(4));
    EXPECT_EQ(GetProp(object, "InterfaceName").value, Str("ITextObject"));
    const MemberTable& table = TTextObject::ClassMembers();
    EXPECT_EQ(table.At(table.Count() - 3).name, "TYPE");
    EXPECT_EQ(table.At(table.Count() - 1).name, "SOURCE");
}

TEST(TextObjectTypeTest, ElementWithItsNestedNumberAndPattern) {
    TTextObjectType type(nullptr);
    ReadXmlText(type,
                "<TEXTOBJECTTYPE><NAME>Packages</NAME><ID>2</ID><TEXTOBJECTTYPE>3</TEXTOBJECTTYPE>"
                "<DEFAULTNAME>Pkg%d</DEFAULTNAME></TEXTOBJECTTYPE>");
    EXPECT_EQ(type.NAME, "Packages");
    EXPECT_EQ(type.TEXTOBJECTTYPE, 3);
    EXPECT_EQ(type.DEFAULTNAME, "Pkg%d");
    EXPECT_EQ(GetProp(type, "Type").value, Variant::FromI4(3));
    EXPECT_EQ(GetProp(type, "InterfaceName").value, Str("TTextObjectType"));

    type.ID = 3;
    type.NAME = "U";
    type.GUID = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    type.DEFAULTNAME = "a<b>&%d";
    const StringList lines = XmlLinesOf(type);
    EXPECT_EQ(lines, FixtureXml("TEXTOBJECTTYPE", {"<TEXTOBJECTTYPE>3</TEXTOBJECTTYPE>",
                                                   "<DEFAULTNAME>a&lt;b&gt;&amp;%d</DEFAULTNAME>"}));
    TTextObjectType back(nullptr);
    ReadXmlLines(back, lines);
    EXPECT_EQ(XmlLinesOf(back), lines);
    TTextObjectType copy(nullptr);
    copy.Assign(type);
    EXPECT_EQ(XmlLinesOf(copy), lines);
}

TEST(TextObjectTypeTest, HasNoBinaryForm) {
    TTextObjectType type(nullptr);
    ByteWriter writer;
    EXPECT_THROW(type.WriteClassToken(writer), EAbstractError);
    TList_TextObjectTypes list(nullptr);
    EXPECT_FALSE(list.ItemClassToken().has_value());
    EXPECT_EQ(list.GetXmlElementName(), "TEXTOBJECTTYPES");
}

TEST(TextObjectTypeTest, DefaultNameReplacesTheFirstPlaceholderOnly) {
    struct Case {
        const char* pattern;
        const char* name;
    };
    const Case cases[] = {
        {"Procedure%d", "Procedure12"},
        {"%d_%d", "12_%d"},
        {"%s%n%x%d", "%s%n%x12"},  // other directives are plain text
        {"100%", "100%"},
        {"View", "View"},
        {"", ""},
        {"%D%", "%D%"},
    };
    for (const Case& c : cases) {
        TTextObjectType type(nullptr);
        type.DEFAULTNAME = c.pattern;
        EXPECT_EQ(type.DefaultNameFor(12), c.name) << c.pattern;
    }
    TTextObjectType type(nullptr);
    type.DEFAULTNAME = "T%d";
    EXPECT_EQ(type.DefaultNameFor(-3), "T-3");
}

}  // namespace
}  // namespace zentaro::testing
