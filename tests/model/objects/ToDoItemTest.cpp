#include <gtest/gtest.h>

#include "model/common/OleDate.h"
#include "model/lists/TList_ToDo.h"
#include "support/DispatchCalls.h"
#include "support/FakeModel.h"
#include "support/StoredForms.h"
#include "support/TestObj.h"
#include "support/VariantValues.h"

namespace zentaro::testing {
namespace {

// 2024-02-29 13:05:09, a whole second: the XML form keeps no milliseconds.
const double kDate = EncodeOleDate({2024, 2, 29, 13, 5, 9});

TEST(ToDoItemTest, NewItemBelongsToTheModelAndIsDatedByItsClock) {
    FakeModel model;
    model.clock.now = kDate;
    TToDoItem item(&model);
    EXPECT_EQ(item.DATE, kDate);
    EXPECT_EQ(item.PARENTOBJECTTYPE, TToDoItem::kModel);
    EXPECT_EQ(item.PARENTOBJECTID, 0);
    EXPECT_FALSE(item.DONE);
    EXPECT_EQ(item.PRIORITY, 0);
    EXPECT_EQ(TToDoItem(nullptr).DATE, 0);

    auto& list = model.MakeList<TList_ToDo>(ListKind::ToDoItems);
    model.clock.now = kDate + 1;
    EXPECT_EQ(list.AddNew()->DATE, kDate + 1);
    EXPECT_EQ(list.ItemClassToken(), 136);
}

TEST(ToDoItemTest, FixtureHoldsTheRecordAndElementOrder) {
    TToDoItem item(nullptr);
    SetFixtureFrame(item);
    item.DATE = 2.5;  // 1900-01-01 12:00
    item.TEXT = {"t"};
    item.PRIORITY = 2;
    item.PARENTOBJECTID = 7;
    item.PARENTOBJECTTYPE = TToDoItem::kEntity;
    item.OWNER = "o";
    item.CATEGORY = "c";
    item.DONE = true;
    item.UserVariables().SetLines({"V 1"});
    ExpectFixture(
        item,
        std::string("88 00 ") + kFixtureFrameHex +
            " E8 03 00 00 00 00 00 00 04 40"              // 1000 DATE 2.5
            " E9 03 01 00 00 00 02 00 00 00 74 00"        // 1001 TEXT
            " EA 03 02 00 00 00"                          // 1002 PRIORITY
            " EB 03 07 00 00 00"                          // 1003 PARENTOBJECTID
            " EC 03 02 00 00 00"                          // 1004 PARENTOBJECTTYPE as 32 bits
            " ED 03 02 00 00 00 6F 00"                    // 1005 OWNER
            " EE 03 02 00 00 00 63 00"                    // 1006 CATEGORY
            " EF 03 01"                                   // 1007 DONE
            " F0 03 01 00 00 00 04 00 00 00 56 20 31 00"  // 1008 variables
            " F5 01",
        FixtureXml("TODOITEM",
                   {"<TEXT><![CDATA[t\r\n]]></TEXT>", "<DATE><DATE>1/1/1900</DATE><TIME>12:00:00</TIME></DATE>",
                    "<PRIORITY>2</PRIORITY>", "<PARENTOBJECTID>7</PARENTOBJECTID>",
                    "<PARENTOBJECTTYPE>2</PARENTOBJECTTYPE>", "<OWNER>o</OWNER>", "<CATEGORY>c</CATEGORY>",
                    "<DONE>1</DONE>", "<VARIABLES><![CDATA[V 1\r\n]]></VARIABLES>"}));
}

TEST(ToDoItemTest, EveryFieldSurvivesBothFormsUserFieldValuesIncluded) {
    TToDoItem item(nullptr);
    item.ID = 256;
    item.NAME = "\x8A\xF8";
    item.DATE = kDate;
    item.TEXT = {"first \xE8", "", "third <&>"};
    item.PRIORITY = -5;
    item.PARENTOBJECTID = -1;
    item.PARENTOBJECTTYPE = 255;
    item.OWNER =
        "\xD8"
        "eho\xF8";
    item.CATEGORY = "a&b";
    item.DONE = true;
    item.UserVariables().SetLines({"Effort 3", "Note multi word"});
    ExpectStoredFormsKeepEveryField(item);

    // Edits made through the variable members are stored, not only the loaded lines.
    TToDoItem edited(nullptr);
    edited.UserVariables().SetInteger("Effort", 8);
    TToDoItem fromXml(nullptr);
    ReadXmlLines(fromXml, XmlLinesOf(edited));
    EXPECT_EQ(fromXml.UserVariables().GetInteger("Effort"), 8);
}

TEST(ToDoItemTest, KindStoredBeyondAByteReadsAsItsLowByte) {
    TToDoItem item(nullptr);
    ReadRecord(item, HexBytes(std::string("88 00 ") + kFixtureFrameHex + " EC 03 04 01 00 00 F5 01"));
    EXPECT_EQ(item.PARENTOBJECTTYPE, TToDoItem::kDictionaryType);
    ReadXmlText(item, "<TODOITEM><PARENTOBJECTTYPE>261</PARENTOBJECTTYPE></TODOITEM>");
    EXPECT_EQ(item.PARENTOBJECTTYPE, TToDoItem::kRelationship);
}

TEST(ToDoItemTest, XmlReadingTakesChildrenInAnyOrderAndAnUnreadableDateAsZero) {
    TToDoItem item(nullptr);
    item.DATE = kDate;
    ReadXmlText(item,
                "<TODOITEM><DONE>1</DONE><UNKNOWN>x</UNKNOWN><TEXT><![CDATA[a\r\nb]]></TEXT>"
                "<DATE><DATE>13/45/2024</DATE><TIME>1:00:00</TIME></DATE><OWNER>me</OWNER></TODOITEM>");
    EXPECT_TRUE(item.DONE);
    EXPECT_EQ(item.TEXT, (StringList{"a", "b"}));
    EXPECT_EQ(item.DATE, 0);
    EXPECT_EQ(item.OWNER, "me");
}

TEST(ToDoItemTest, AssignCopiesEveryField) {
    TToDoItem source(nullptr);
    source.DATE = kDate;
    source.TEXT = {"x"};
    source.PRIORITY = 3;
    source.PARENTOBJECTID = 4;
    source.PARENTOBJECTTYPE = 5;
    source.OWNER = "o";
    source.CATEGORY = "c";
    source.DONE = true;
    source.UserVariables().SetString("A", "b");
    TToDoItem target(nullptr);
    target.Assign(source);
    EXPECT_EQ(RecordBytes(target), RecordBytes(source));
}

TEST(ToDoItemTest, ScriptMembers) {
    FakeModel model;
    model.readOnly = true;  // no setter makes the read-only check
    TToDoItem item(&model);
    EXPECT_TRUE(PutProp(item, "Text", Str("one\rtwo\r\nthree\n")).Succeeded());
    EXPECT_EQ(item.TEXT, (StringList{"one", "two", "three"}));
    EXPECT_EQ(GetProp(item, "Text").value, Str("one\r\ntwo\r\nthree\r\n"));
    EXPECT_TRUE(PutProp(item, "Date", Variant::FromDate(kDate)).Succeeded());
    EXPECT_EQ(GetProp(item, "Date").value, Variant::FromDate(kDate));
    EXPECT_EQ(PutProp(item, "Date", Variant::FromR8(kDate)).status, DispStatus::Exception);  // ZNST_DATE only
    EXPECT_TRUE(PutProp(item, "Priority", Variant::FromI4(-2)).Succeeded());
    EXPECT_TRUE(PutProp(item, "Owner", Str("o")).Succeeded());
    EXPECT_TRUE(PutProp(item, "Category", Str("c")).Succeeded());
    EXPECT_TRUE(PutProp(item, "Done", Variant::FromBool(true)).Succeeded());
    EXPECT_EQ(item.PRIORITY, -2);
    EXPECT_EQ(item.OWNER, "o");
    EXPECT_EQ(item.CATEGORY, "c");
    EXPECT_TRUE(item.DONE);
    item.PARENTOBJECTID = 9;
    EXPECT_EQ(GetProp(item, "ParentObjectID").value, Variant::FromI4(9));
    EXPECT_EQ(GetProp(item, "ParentObjectType").value, Variant::FromI4(1));
    ExpectScriptError(PutProp(item, "ParentObjectType", Variant::FromI4(2)), "Readonly property", "PARENTOBJECTTYPE");
    EXPECT_EQ(GetProp(item, "InterfaceName").value, Str("IToDoItem"));

    const MemberTable& table = TToDoItem::ClassMembers();
    const char* own[] = {"TEXT", "DATE", "PRIORITY", "PARENTOBJECTID", "PARENTOBJECTTYPE", "OWNER", "CATEGORY", "DONE"};
    const int first = TBase::ClassMembers().Count();
    ASSERT_EQ(table.Count(), first + 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(table.At(first + i).name, own[i]);
    }
}

TEST(ToDoItemTest, UserEditorsAreThoseOfTheToDoLevel) {
    FakeModel model;
    TTestObj2 toDoEditor(&model);
    TTestObj2 entityEditor(&model);
    TTestObj2 disabled(&model);
    model.userEdits = {{&entityEditor, UserEditLevel::Entity},
                       {&disabled, UserEditLevel::ToDoItem, false},
                       {&toDoEditor, UserEditLevel::ToDoItem}};
    TToDoItem item(&model);
    EXPECT_EQ(GetProp(item, "CountUserEditors").value, Variant::FromI4(1));
    const DispResult editor = CallMethod(item, "UserEditors", {Variant::FromI4(0)});
    ASSERT_TRUE(editor.Succeeded());
    EXPECT_EQ(editor.value.AsDispatch().Get(), &toDoEditor);
    ExpectScriptError(CallMethod(item, "UserEditors", {Variant::FromI4(1)}), "Index 1 out of range 0..0",
                      "USEREDITORS");
}

}  // namespace
}  // namespace zentaro::testing
