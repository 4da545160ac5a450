/*
 * Checks the named object store and the sortable object list, mostly by running script text
 * against C++ objects. A test binds an object to a script name with Name, runs calls through
 * Value, Text or Error, and compares the result or the error message. The bound objects live on
 * the test's stack, so the order in which they are destroyed decides which entries still have a
 * live object behind them.
 */
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "scripting/objects/TObjectList.h"
#include "scripting/objects/TStorageInterface.h"
#include "scripting/objects/TTextStream.h"

namespace zentaro::testing {
namespace {

// Names match without case or surrounding blanks, so 's' and ' S ' are one name with two entries.
// Deletion takes only the first, which is why the lookup gives "one" before it and "two" after it.
// Deleting 'gone' raises no error.
TEST(Store, TheFirstOfANameIsFoundAndDeletedAndAMissingNameIsNothing) {
    ObjectsFixture f;
    TStorageInterface store;
    TTextStream one(f.ui, f.settings);
    TTextStream two(f.ui, f.settings);
    one.FileName = "one";
    two.FileName = "two";
    f.Name("InterfaceList", store);
    f.Name("One", one);
    f.Name("Two", two);
    EXPECT_EQ(f.Text("InterfaceList.AddInterface('s', One); InterfaceList.AddInterface(' S ', Two);"
                     "var a = InterfaceList.GetInterfaceByName('S').FileName;"
                     "InterfaceList.DeleteInterfaceByName('s');"
                     "var b = InterfaceList.GetInterfaceByName('s').FileName;"
                     "InterfaceList.DeleteInterfaceByName('gone');"
                     "return a + b + (InterfaceList.GetInterfaceByName('none') === null);"),
              "onetwotrue");
    f.Value("InterfaceList.Clear(); return 0;");
    EXPECT_EQ(store.Items.Count(), 0);
}

TEST(Store, AnObjectOfAFinishedRunAnswersThatItIsGone) {
    ObjectsFixture f;
    TStorageInterface store;
    {
        // This fixture and its stream end with the block while store lives on, so the entry 'kept'
        // outlasts its object.
        ObjectsFixture run;
        TTextStream stream(run.ui, run.settings);
        run.Name("InterfaceList", store);
        run.Name("TextStream", stream);
        run.Value("TextStream.Writeln('x'); InterfaceList.AddInterface('kept', TextStream); return 0;");
    }
    f.Name("InterfaceList", store);
    EXPECT_EQ(f.Error("InterfaceList.GetInterfaceByName('kept').Writeln('y')"), "Object no longer exists");
}

struct ListFixture : ObjectsFixture {
    ListFixture() {
        Name("L", list);
        Name("X", item);
    }
    // Adds the names in order to an unsorted list.
    void Add(std::initializer_list<const char*> names) {
        // The entries share one item, so the tests tell them apart by name and position only.
        for (const char* name : names) {
            list.AddInterface(name, item.GetDispatch());
        }
    }
    std::string Names() {
        std::string names;
        for (int32_t i = 0; i < list.Count(); ++i) {
            names += list.GetInterfaceId(i) + ",";
        }
        return names;
    }
    TObjectList list;
    TStorageInterface item;
};

TEST(ObjectList, SortedListsFindByHalvingAndKeepOneEntryPerName) {
    ListFixture f;
    f.Add({"c", "A"});
    f.Value("L.Sorted = true; return 0;");
    EXPECT_EQ(f.Names(), "A,c,");
    // Find gives the place of a match or, for a missing name, the place to insert it. 'B' would go
    // between A and c at 1, and 'C' matches c at 1, so the number alone does not show whether the
    // name exists.
    EXPECT_EQ(f.Value("return L.Find('B');"), Variant::FromI4(1)) << "where it would go";
    EXPECT_EQ(f.Value("return L.Find('C');"), Variant::FromI4(1));
    EXPECT_EQ(f.Value("return L.AddInterface('a', X);"), Variant::FromI4(0)) << "already there";
    EXPECT_EQ(f.Value("return L.AddInterface('b', X);"), Variant::FromI4(1));
    EXPECT_EQ(f.Names(), "A,b,c,");
    EXPECT_EQ(f.Value("return L.Count;"), Variant::FromI4(3));
    // Windows-1250 case: "š" (0x9A) and "Š" (0x8A) are one name.
    f.list.AddInterface("\x8A", f.item.GetDispatch());
    EXPECT_EQ(f.list.AddInterface("\x9A", f.item.GetDispatch()), 3);
    EXPECT_EQ(f.list.Count(), 4);
}

TEST(ObjectList, AnUnsortedListAppendsAndCaseSensitiveReordersIt) {
    ListFixture f;
    f.Add({"b", "B", "a", "b"});
    EXPECT_EQ(f.Value("return L.AddInterface('a', X);"), Variant::FromI4(4)) << "duplicates in an unsorted list";
    // Turning case sensitivity on sorts the list although Sorted was never set. Capitals come
    // first in ordinal order, and duplicates stay.
    f.Value("L.CaseSensitive = true; return 0;");
    EXPECT_EQ(f.Names(), "B,a,a,b,b,") << "ordinal order";
    f.list.SetCaseSensitive(false);
    EXPECT_EQ(f.Names(), "B,a,a,b,b,") << "false leaves the order";
    f.Value("L.Close(); return 0;");
    EXPECT_EQ(f.list.Count(), 0);
}

TEST(ObjectList, IndexesOutsideTheListAreErrors) {
    ListFixture f;
    f.Add({"a", "b", "c"});
    EXPECT_EQ(f.Error("L.GetInterfaceId(5)"), "Index out of range");
    EXPECT_EQ(f.Error("L.GetInterfaceId(-1)"), "Index out of range");
    // With three entries, 3 is the first index past the end. GetInterface reports the index and
    // the range, GetInterfaceId only a fixed text.
    EXPECT_EQ(f.Error("L.GetInterface(3)"), "Index 3 out of range 0..2");
    EXPECT_EQ(f.Text("return L.GetInterfaceId(2);"), "c");
    EXPECT_EQ(f.Text("return L.GetInterface(0).InterfaceName;"), "IInterfaceStorage");
}

TEST(ObjectList, AnEntryWhoseObjectIsGoneAnswersSo) {
    ListFixture f;
    {
        TStorageInterface gone;
        f.list.AddInterface("gone", gone.GetDispatch());
    }
    EXPECT_EQ(f.Error("L.GetInterface(0).Clear()"), "Object no longer exists");
}

}  // namespace
}  // namespace zentaro::testing
