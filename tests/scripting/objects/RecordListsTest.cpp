/*
 * Tests the record lists that scripts build through ObjectLists: sorting, finding, typed
 * properties, and how long lists and records live. Most steps run as script bodies on the global
 * list L; some reach the same objects from C++ through the factory. Bodies share the engine, so
 * list settings such as Descending stay in force until a later body changes them.
 */
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "scripting/objects/TCustomListFactory.h"
#include "support/ServiceFakes.h"

namespace zentaro::testing {
namespace {

// "ObjectLists" with a list L of records having Name (text) and Size (integer).
struct ListsFixture : ObjectsFixture {
    // L is assigned without var, which makes it a global that later bodies can use. Kind 0 is the
    // text property and kind 2 the integer one.
    ListsFixture() {
        Name("ObjectLists", factory);
        Value(
            "L = ObjectLists.New(); L.Name = 'tables'; L.DefineProperty('Name', 0); L.DefineProperty('Size', 2);"
            "return 0;");
    }
    // Adds records with these names and sizes.
    void Add(const std::vector<std::pair<std::string, int>>& records) {
        for (const auto& [name, size] : records) {
            // The name is pasted between single quotes, so it must not contain a quote or a
            // backslash.
            Value(Format("var r = L.New(); r.Name = '%s'; r.Size = %d; return 0;", name.c_str(), size));
        }
    }
    // Joins the names in list order; with names of one letter the result reads as the order
    // itself.
    std::string Names() {
        return Text("var s = ''; for (var i = 0; i < L.Count; i++) s += L.Objects(i).Name; return s;");
    }

    FakeUiPrompt prompt;
    // Takes the prompt by name, so the prompt is declared before it.
    TCustomListFactory factory{prompt};
};

TEST(RecordLists, SortIsStableAndChecksBeforeItMoves) {
    ListsFixture f;
    // By name the order is B, a, b, since capitals come first in character codes. By size
    // downwards it is b (3), a (2), B (1). The field name given to Sort may differ in case, as
    // 'size' does.
    f.Add({{"b", 3}, {"B", 1}, {"a", 2}});
    f.Value("L.Sort('Name'); return 0;");
    EXPECT_EQ(f.Names(), "Bab") << "ordinal, capitals first";
    f.Value("L.Descending = true; L.Sort('size'); return 0;");
    EXPECT_EQ(f.Names(), "baB") << "3, 2, 1";
    f.Value("L.Descending = false; L.Sort('Size'); return 0;");
    EXPECT_EQ(f.Names(), "Bab");

    // A property defined after these records is missing on them.
    f.Value("L.DefineProperty('Late', 0); var r = L.New(); r.Name = 'c'; r.Late = 'x'; return 0;");
    // Three of the four records have no Late, so the sort is refused before any record changes
    // place.
    EXPECT_EQ(f.Error("L.Sort('Late')"), "Field for sorting not found");
    EXPECT_EQ(f.Names(), "Babc") << "nothing moved";
    EXPECT_EQ(f.Error("L.Objects(0).Late"), "TCustomObject has no member Late");
    // Kind 1 is a type that Sort does not accept, even though both records have a value.
    f.Value("L.Clear(); L.DefineProperty('Flag', 1); L.New().Flag = true; L.New().Flag = false; return 0;");
    EXPECT_EQ(f.Error("L.Sort('Flag')"), "The type of the field Flag is incorrect for sorting.");
}

TEST(RecordLists, FindByTextWithAndWithoutCaseAndByInteger) {
    ListsFixture f;
    f.Add({{"x", 5}, {"abc", 7}});
    // The result is the index of the record, and -1 means not found. Case is ignored until
    // CaseSensitive is set, and that setting holds for the later searches.
    EXPECT_EQ(f.Value("return L.Find('name', 'ABC');"), Variant::FromI4(1));
    EXPECT_EQ(f.Value("L.CaseSensitive = true; return L.Find('Name', 'ABC');"), Variant::FromI4(-1));
    EXPECT_EQ(f.Value("return L.Find('Name', 'abc');"), Variant::FromI4(1));
    EXPECT_EQ(f.Value("return L.Find('Size', 7);"), Variant::FromI4(1));
    EXPECT_EQ(f.Value("return L.Find('Name', 0);"), Variant::FromI4(0)) << "a text property has the integer 0";
    EXPECT_EQ(f.Value("return L.Find('Size', 8);"), Variant::FromI4(-1));
}

TEST(RecordLists, ValuesKeepTheirTypes) {
    ListsFixture f;
    f.Add({{"x", 5}});
    EXPECT_EQ(f.Error("L.Objects(0).Size = 1.5"), "Invalid data type");
    EXPECT_EQ(f.Error("L.Objects(0).Name = 3"), "Invalid data type");
    // The refused assignments must leave the old value in place.
    EXPECT_EQ(f.Value("return L.Objects(0).Size;"), Variant::FromI4(5)) << "unchanged";
    // Owner takes an object, here the list itself. Kind 9 is accepted in the definition, but a
    // value assigned to it is dropped and reads as undefined.
    f.Value(
        "L.DefineProperty('Owner', 5); L.DefineProperty('Odd', 9); var r = L.New(); r.Owner = L;"
        "r.Odd = 'ignored'; return 0;");
    EXPECT_EQ(f.Text("return L.Objects(1).Owner.Name;"), "tables");
    EXPECT_EQ(f.Text("return String(L.Objects(1).Odd);"), "undefined");
    EXPECT_EQ(f.Error("L.Objects(0).InterfaceName"), "TCustomObject has no member InterfaceName")
        << "a record has only its properties";
    EXPECT_EQ(f.Text("return L.InterfaceName + ObjectLists.InterfaceName;"), "TCustomListTCustomListFactory");
    EXPECT_EQ(f.Error("L.Objects(2)"), "Index 2 out of range 0..1");
}

TEST(RecordLists, KeysContinueAfterClearAndDeletedOrClearedRecords) {
    ListsFixture f;
    f.Add({{"kept", 1}, {"other", 2}});
    // After Delete the variable k still reaches its record, and the count falls from 2 to 1, hence
    // "kept1".
    EXPECT_EQ(f.Text("var k = L.Objects(0); L.Delete(0); return k.Name + L.Count;"), "kept1")
        << "a deleted record still answers";
    // held is a global, so the next body can still try it. Unlike Delete, Clear makes the record
    // unusable. It also removes the property definitions, so Name is defined again before the new
    // record is made.
    f.Value("held = L.Objects(0); L.Clear(); L.DefineProperty('Name', 0); L.New().Name = 'new'; return 0;");
    EXPECT_EQ(f.Error("held.Name"), "Object no longer exists");
    EXPECT_EQ(f.Text("return L.Objects(0).Name;"), "new");
    ASSERT_EQ(f.factory.List(0).Definitions().size(), 1u);
    EXPECT_EQ(f.factory.List(0).Definitions()[0].Key, 4007) << "4005 and 4006 went with Clear";
}

TEST(RecordLists, TheFactoryFindsListsByExactNameAndKeepsClearedOnes) {
    ListsFixture f;
    EXPECT_EQ(f.Text("return ObjectLists.GetList('tables').Name;"), "tables");
    // List names are matched with case, unlike the property names in Sort and Find; an unknown
    // name gives null, not an error.
    EXPECT_EQ(f.Value("return ObjectLists.GetList('Tables') === null;"), Variant::FromBool(true));
    f.Add({{"x", 5}});
    // Clear empties the factory's own count, while the script's L goes on working with its
    // records.
    EXPECT_EQ(f.Value("ObjectLists.Clear(); return ObjectLists.Count;"), Variant::FromI4(0));
    EXPECT_EQ(f.Text("return L.Objects(0).Name;"), "x") << "out of view, still alive";
    // The upper bound is the count less one, so an empty factory reports 0..-1.
    EXPECT_EQ(f.Error("ObjectLists.Lists(0)"), "Index 0 out of range 0..-1");
}

TEST(RecordLists, APutWithAnotherNumberOfValuesWarns) {
    ListsFixture f;
    f.Add({{"x", 5}});
    const Variant put = Variant::FromI4(1);
    // Invoked from C++ because a script assignment passes just one value.
    TCustomObject& record = f.factory.List(0).Object(0);
    DispId id = kDispIdUnknown;
    ASSERT_TRUE(record.GetIDsOfNames({"Size"}, id).Succeeded());
    // Two values are given where one belongs. The call still succeeds, and the complaint reaches
    // the user as a warning prompt.
    EXPECT_TRUE(record.Invoke(id, kDispatchPropertyPut, {put, put}, false).Succeeded());
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text, "Invalid number of parameters.");
    EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Warning);
}

}  // namespace
}  // namespace zentaro::testing
