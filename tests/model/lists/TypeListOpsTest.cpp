/*
 * Checks the lists that describe data types, along with ID handling while elements are read from
 * XML and the note list that has no item class. The type lists are filled by AddType with given
 * IDs or by AddDictType with drawn ones, then asked by ID, by transform code or by a whole
 * transform rule. Several lists are built without a model, which these operations do not need.
 */
#include <gtest/gtest.h>

#include "SmallModel.h"
#include "model/base/AbstractError.h"
#include "model/lists/TList_Packages.h"
#include "model/lists/TList_UserEdit.h"
#include "model/lists/TList_dict.h"
#include "model/lists/TList_poznamky.h"
#include "model/lists/TList_typ.h"
#include "model/xml/XmlParser.h"

namespace zentaro::testing {
namespace {

// Types given as {ID, TRANSFORMCODE}.
void AddCoded(TList_typ& list, std::initializer_list<std::pair<int32_t, const char*>> types) {
    for (auto [id, code] : types) {
        // Just the ID and the code matter to these tests, so name, flags and limits are fillers.
        TTyp* t = list.AddType(id, "T", false, false, 0, 0, 0, 0, 0, 0);
        t->TRANSFORMCODE = code;
    }
}

TEST(TypeListOpsTest, AddTypeKeepsTheGivenIdAndRaisesTheNextOne) {
    FakeModel model;
    TList_typ list(&model);
    // The limits come as maximum, minimum and default, first for the length (38, 1, 18) and then
    // for the decimals (30, -84, 2). Swapped arguments would still compile, hence the check of
    // each field.
    TTyp* t = list.AddType(40, "NUMERIC", true, true, 38, 1, 18, 30, -84, 2);
    EXPECT_EQ(list.GetType(0), t);
    EXPECT_EQ(t->Owner(), nullptr);  // a definition's type belongs to no model
    EXPECT_EQ(t->ID, 40);
    EXPECT_EQ(t->NAME, "NUMERIC");
    EXPECT_TRUE(t->LLENGTH);
    EXPECT_TRUE(t->LDECIMAL);
    EXPECT_EQ(t->MAXLENGTH, 38);
    EXPECT_EQ(t->MINLENGTH, 1);
    EXPECT_EQ(t->DEFAULTLENGTH, 18);
    EXPECT_EQ(t->MAXDECIMAL, 30);
    EXPECT_EQ(t->MINDECIMAL, -84);
    EXPECT_EQ(t->DEFAULTDECIMAL, 2);
    // A lower given ID neither lowers the next one nor is it checked.
    list.AddType(7, "INTEGER", false, false, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(list.AddNew()->ID, 41);
    EXPECT_EQ(list.GetType(1)->ID, 7);
    EXPECT_EQ(list.GetType(-1), nullptr);
    // The list holds three types by now, the AddNew above included, so 3 is the first index past
    // the end.
    EXPECT_THROW(list.GetType(3), EListError);
}

TEST(TypeListOpsTest, ValidateTypeNamesAMissingTypeAndElseChecksItsBounds) {
    TList_typ list(nullptr);
    list.AddType(3, "VARCHAR", true, false, 255, 1, 50, 0, 0, 0);
    std::string message = "stale";
    // The 99 decimals pass because the type was added without decimals, so just the length is
    // checked. Success also clears the old message.
    EXPECT_TRUE(list.ValidateType(3, 255, 99, message));
    EXPECT_EQ(message, "");
    EXPECT_FALSE(list.ValidateType(3, 256, 0, message));
    EXPECT_EQ(message, "Maximum length 255");
    EXPECT_FALSE(list.ValidateType(4, 10, 0, message));
    EXPECT_EQ(message, "Type validation, invalid pid - 4");
    EXPECT_FALSE(list.ValidateType(-1, 10, 0, message));
    EXPECT_EQ(message, "Type validation, invalid pid - -1");
}

TEST(TypeListOpsTest, TransformCodeComparedTrimmedWithoutCase) {
    TList_typ list(nullptr);
    // Codes 2 and 3 are equal once trimmed and compared without case, so the lower position has to
    // win. The literal of type 4 is split because a hex escape takes in all following hex digits,
    // and the letter a is one.
    AddCoded(list, {{1, "INT32"},
                    {2, " varchar "},
                    {3, "VARCHAR"},
                    {4,
                     "\xE8"
                     "as"}});  // "čas"
    struct Case {
        const char* code;
        int32_t id;  // 0: none
    };
    // The bytes C8 and E8 are the upper and lower case of one accented letter, so folding case has
    // to go beyond ASCII. "INT" finds nothing: a mere beginning of "INT32" is no match.
    for (const Case& c : {Case{"int32", 1}, Case{"VARCHAR", 2}, Case{"\tVarChar", 2},
                          Case{"\xC8"
                               "AS",
                               4},
                          Case{"INT", 0}, Case{"", 0}}) {
        const TTyp* found = list.FindByTransformCode(c.code);
        EXPECT_EQ(found != nullptr ? found->ID : 0, c.id) << c.code;
    }
}

TEST(TypeListOpsTest, TransformTargetIsTheFirstEntryTheListResolves) {
    TList_typ list(nullptr);
    AddCoded(list, {{1, "INT32"}, {2, "DEC"}, {3, "VARCHAR"}});
    struct Case {
        const char* transformTo;
        int32_t id;  // 0: none
    };
    // Entries are separated by semicolons, and the code of an entry ends at its first comma. The
    // order of the rule decides, not that of the list: "VARCHAR,20;INT32" gives 3 although INT32
    // comes first in the list. Unknown and blank entries are passed over.
    for (const Case& c : {Case{"VARCHAR,20;INT32", 3}, Case{"INT64; dec,10,2 ;varchar", 2}, Case{"int16;;  ;INT32,", 1},
                          Case{"INT64;DATE", 0}, Case{"", 0}, Case{"DEC,VARCHAR", 2}}) {
        const TTyp* found = list.FindTransformTarget(c.transformTo);
        EXPECT_EQ(found != nullptr ? found->ID : 0, c.id) << c.transformTo;
    }
}

TEST(TypeListOpsTest, DictionaryTypesAddedAndLookedUp) {
    FakeModel model;
    auto& dict = model.MakeList<TList_dict>(ListKind::DictTypes);
    StringList lines;
    dict.ToXmlLines(lines);
    EXPECT_EQ(lines, (StringList{"<DICTTYPES>", "</DICTTYPES>"}));

    Put(dict, 4);
    // Put did not move the counter. The recount takes it to 4, so the dictionary type added next
    // gets 5.
    dict.RecalcMaxId();
    TDict_item* money = dict.AddDictType("Money", 12, 18, 2);
    EXPECT_EQ(money->ID, 5);
    EXPECT_EQ(money->NAME, "Money");
    EXPECT_EQ(money->Owner(), &model);
    EXPECT_EQ(dict.GetItem(1), money);

    int32_t type = -1, length = -1, decimal = -1;
    EXPECT_TRUE(dict.GetDictTypeDef(5, type, length, decimal));
    EXPECT_EQ(type, 12);
    EXPECT_EQ(length, 18);
    EXPECT_EQ(decimal, 2);
    // A missing ID answers false and leaves the outputs alone.
    EXPECT_FALSE(dict.GetDictTypeDef(6, type, length, decimal));
    EXPECT_EQ(type, 12);
    EXPECT_EQ(length, 18);
    EXPECT_EQ(decimal, 2);
}

TEST(TypeListOpsTest, ElementReadLeavesNoStoredIdToBeHandedOutAgain) {
    TXmlParser parser;
    parser.SetText(
        "<USEREDITS><USEREDIT><NAME>a</NAME><ID>7</ID></USEREDIT>"
        "<USEREDIT><NAME>b</NAME></USEREDIT></USEREDITS>"
        "<PACKAGES><PACKAGE><ID>30</ID></PACKAGE><PACKAGE><ID>2</ID></PACKAGE></PACKAGES>");
    parser.Parse();
    TList_UserEdit editors(nullptr);
    // The first element draws ID 1 and then takes its stored 7; the second has none stored and
    // keeps the drawn 2. Afterwards the counter has to stand at 7, or AddNew would later reach an
    // ID in use.
    editors.ReadXml(*parser.Root().Child(0));
    EXPECT_EQ(IdsOf(editors), (std::vector<int32_t>{7, 2}));  // b took the next ID while reading
    EXPECT_EQ(editors.AddNew()->ID, 8);

    TList_Packages packages(nullptr);
    packages.ReadXml(*parser.Root().Child(1));
    EXPECT_EQ(packages.LastId(), 30);
    // Reading into a list that handed out higher IDs keeps them out of use.
    for (int i = 0; i < 40; ++i) {
        packages.NextId();
    }
    packages.ReadXml(*parser.Root().Child(1));
    // The counter stood at 30 and went up by 40 to 70. The two elements draw 71 and 72 before
    // their stored 30 and 2 replace these, and the counter must not fall back to 30.
    EXPECT_EQ(packages.LastId(), 72);
}

TEST(TypeListOpsTest, NoteListHasNoItemClassAndNoElement) {
    FakeModel model;
    auto& notes = model.MakeList<TList_poznamky>(ListKind::NoteList);
    EXPECT_THROW(notes.CreateItem(&model), EAbstractError);
    EXPECT_THROW(notes.AddNew(), EAbstractError);
    EXPECT_THROW(notes.BeginRead(), EAbstractError);
    EXPECT_EQ(notes.Count(), 0);
    EXPECT_EQ(notes.ItemClassToken(), std::nullopt);
    StringList lines;
    EXPECT_THROW(notes.ToXmlLines(lines), EAbstractError);
    EXPECT_THROW(notes.WriteXml(lines), EAbstractError);
    // Both calls have to fail before writing a line, so that no lone opening tag is left behind.
    EXPECT_TRUE(lines.empty());
    // That AddNew raises is already checked above; this second call is for the text of the error.
    try {
        notes.AddNew();
    } catch (const EAbstractError& e) {
        EXPECT_STREQ(e.what(), "Abstract Error");
    }
}

}  // namespace
}  // namespace zentaro::testing
