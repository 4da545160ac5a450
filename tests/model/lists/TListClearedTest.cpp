/*
 * Checks the behaviour shared by the model's object lists, mostly on a list of TTestObj: handing
 * out IDs, lookups, deletion, applying edited copies, copying between models and writing XML. Each
 * test builds its own FakeModel, which creates the list, and fills it either with AddNew, which
 * draws the next ID, or with PutItem, which sets an ID and leaves the counter behind. A test that
 * mixes the two calls RecalcMaxId in between, so that new IDs start above the stored ones.
 */
#include <gtest/gtest.h>

#include "model/base/AbstractError.h"
#include "support/FakeModel.h"
#include "support/TestObj.h"

namespace zentaro::testing {
namespace {

// Appends an object with that ID and name, as a load does (no NextId).
TTestObj* PutItem(TList_test& list, int32_t id, const std::string& name = "") {
    // The list takes over the object, so the returned pointer is just for checks and dies with the
    // item.
    auto* o = new TTestObj(list.Owner());
    o->ID = id;
    o->NAME = name;
    list.Add(o);
    return o;
}

TEST(TListClearedTest, IdsContinueAboveTheHighestEverSeen) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    EXPECT_EQ(list.NextId(), 1);
    // NextId has already moved the counter to 1. Recounting the emptied list takes it back to 0,
    // so the values below depend on the stored IDs alone.
    list.Clear();
    list.RecalcMaxId();
    PutItem(list, 5);
    PutItem(list, 9);
    list.RecalcMaxId();
    EXPECT_EQ(list.LastId(), 9);
    TTestObj* added = list.AddNew();
    EXPECT_EQ(added->ID, 10);
    list.DeleteById(10);
    // Deleting the highest item does not give its ID back: 10 was used, so 11 follows. Otherwise a
    // leftover reference to 10 could point to a different object.
    EXPECT_EQ(list.AddNew()->ID, 11);
    EXPECT_EQ(list.Count(), 3);
    // A recount starts from 0: negative IDs never lower it below.
    list.Clear();
    PutItem(list, -4);
    list.RecalcMaxId();
    EXPECT_EQ(list.LastId(), 0);
}

TEST(TListClearedTest, NextIdRefusesToWrapAround) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    // 2147483647 is the largest int32_t, so one more would overflow. The error has to come before
    // anything changes: the count and the last ID stay as they were.
    PutItem(list, 2147483647);
    list.RecalcMaxId();
    EXPECT_THROW(list.AddNew(), std::overflow_error);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.LastId(), 2147483647);
}

TEST(TListClearedTest, NewItemDefaultsAndFactory) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    // Creating the object already draws ID 1, though it never enters the list. The AddNew below
    // therefore gets 2 and, as the name is built from the ID, "Obj2".
    std::unique_ptr<TTestObj> fresh = list.NewTypedItem();
    EXPECT_EQ(fresh->ID, 1);
    EXPECT_EQ(fresh->KIND, 9);   // NewItem's default
    EXPECT_EQ(fresh->NAME, "");  // only AddNew names it
    EXPECT_EQ(fresh->Owner(), &model);
    EXPECT_EQ(list.Count(), 0);
    TTestObj* added = list.AddNew();
    EXPECT_EQ(added->NAME, "Obj2");
    EXPECT_EQ(added->KIND, 9);
    EXPECT_EQ(list.GetItem(0), added);
    EXPECT_EQ(list.ItemClassToken(), std::optional<uint16_t>(TTestObj::kClassToken));
    EXPECT_EQ(model.ListAs<TList_test>(ListKind::Entities), &list);
    // The kind matches but the list's type does not, which answers null instead of a wrongly typed
    // pointer.
    EXPECT_EQ(model.ListAs<TList_none>(ListKind::Entities), nullptr);
}

TEST(TListClearedTest, LookupsByIdNameAndGuid) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    TTestObj* upper = PutItem(list, 1, "ABC");
    TTestObj* blank = PutItem(list, 2, " abc");
    TTestObj* exact = PutItem(list, 3, "abc");
    // Shares ID 3 with the item before it on purpose, to show which one a lookup picks and that
    // AllIdsUnique notices.
    TTestObj* twin = PutItem(list, 3, "second 3");

    EXPECT_EQ(list.FindById(3), exact);  // the first of two
    EXPECT_EQ(list.IndexOfId(3), 2);
    EXPECT_EQ(list.FindById(7), nullptr);
    EXPECT_EQ(list.IndexOfId(7), -1);
    // The value -1 is what IndexOfId answers for a missing ID, so its result can be passed on to
    // GetItem without a check in between.
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetAutoObject(-1), nullptr);
    EXPECT_EQ(list.GetAutoObject(1), blank);
    EXPECT_FALSE(list.AllIdsUnique());
    twin->ID = 4;
    EXPECT_TRUE(list.AllIdsUnique());

    EXPECT_EQ(list.FindByName("abc"), exact);
    EXPECT_EQ(list.FindByName("ab"), nullptr);
    // Ignoring case, "ABC" and " abc" and "abc" all match, and the first in list order wins. Once
    // ID 1 is deleted below, the item with the blank moves up to that place.
    EXPECT_EQ(list.FindByNameIgnoreCase("abc"), upper);
    list.DeleteById(1);
    EXPECT_EQ(list.FindByNameIgnoreCase("abc "), blank);  // the leading blank does not count
    EXPECT_EQ(list.FindByName(" abc"), blank);

    EXPECT_EQ(list.FindByGuid(exact->GUID), exact);
    EXPECT_EQ(list.FindByGuid(Guid{}), nullptr);
}

// What IndexOfId must answer: the position of the first item with the ID.
int ScannedPosition(const TList_test& list, int32_t id) {
    // Deliberately a plain scan, sharing nothing with the indexed lookup it is compared with.
    for (int i = 0; i < list.Count(); ++i) {
        if (list.GetItem(i)->ID == id) {
            return i;
        }
    }
    return -1;
}

// Long lists are looked up through an index: it answers as a scan does, close and far-apart IDs,
// twins, IDs changed in place, insertions and deletions alike.
TEST(TListClearedTest, LookupsInLongListsAnswerAsAScanDoes) {
    // A spread of 1 gives the IDs 1 to 50, and 100000 gives 100000 to 5000000, so both dense and
    // sparse IDs are covered. The largest product used, 62 * 100000, still fits an int32_t.
    for (const int32_t spread : {1, 100000}) {
        SCOPED_TRACE(spread);
        FakeModel model;
        auto& list = model.MakeList<TList_test>(ListKind::Entities);
        for (int32_t i = 0; i < 60; ++i) {
            PutItem(list, (i % 50 + 1) * spread);  // the last ten are twins of the first ten
        }
        const auto expectScan = [&] {
            // The range reaches past the IDs in use on both sides, so absent ones such as 0 and 55
            // are asked for too, as are 61 and 62, which get items later. A failed ASSERT leaves
            // just this lambda, not the test.
            for (int32_t id = -1; id <= 62; ++id) {
                ASSERT_EQ(list.IndexOfId(id * spread), ScannedPosition(list, id * spread)) << id;
            }
        };
        expectScan();
        // ID 21 had no twin and must now answer -1, while 61 answers 20. Below, the first item
        // with ID 4 becomes 62, so 4 must be found at its twin's position, 53, and not at the
        // remembered 3.
        list.GetItem(20)->ID = 61 * spread;  // changed in place: the index does not know it
        list.GetItem(3)->ID = 62 * spread;
        expectScan();
        // Removing position 0 shifts the rest down and leaves ID 1 to its twin, now at 49. The
        // object inserted at 5 then takes ID 4, ahead of that ID's twin, so the lookup has to move
        // forward again.
        list.DeleteAndFree(0);
        list.Insert(5, new TTestObj(list.Owner()));
        list.GetItem(5)->ID = 4 * spread;
        expectScan();
        list.DeleteById(4 * spread);
        expectScan();
    }
}

// Hands a list the keys under which an item is to be found, possibly several: kind 3 gives 3 and
// 6. Kind 0 gives one key, since twice 0 is 0 again and would enter the item twice in the same
// group. The cast requires a list that holds nothing but TTestObj.
void KindAndTwiceKind(const TBase& item, std::vector<int32_t>& keys) {
    const int32_t kind = static_cast<const TTestObj&>(item).KIND;
    keys.push_back(kind);
    if (kind != 0) {
        keys.push_back(2 * kind);
    }
}

// Groups by key list the items in list order, and follow insertions and, through the model's
// change count, fields changed in place.
TEST(TListClearedTest, ItemsWithKeyAnswerAsAFilterDoes) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    for (int32_t i = 0; i < 30; ++i) {
        PutItem(list, i + 1)->KIND = static_cast<uint8_t>(i % 4);
    }
    const auto expectFiltered = [&] {
        // The kinds 0 to 3 produce the keys 0, 1, 2, 3, 4 and 6, so 5 and 7 first check that an
        // unused key gives an empty group.
        for (int32_t key = 0; key <= 7; ++key) {
            std::vector<TBase*> filtered;
            for (TBase* item : list) {
                const int32_t kind = static_cast<TTestObj*>(item)->KIND;
                if (kind == key || (kind != 0 && 2 * kind == key)) {
                    filtered.push_back(item);
                }
            }
            ASSERT_EQ(list.ItemsWithKey(KindAndTwiceKind, key), filtered) << key;
        }
    };
    expectFiltered();  // key 2 lists the items of kind 1 and of kind 2 in list order
    PutItem(list, 40)->KIND = 3;
    // Moves the item with ID 30, of kind 1, to the front and the one with ID 1 to position 29. The
    // groups keep their members but must change their order.
    list.Exchange(29, 0);
    expectFiltered();
    static_cast<TTestObj*>(list.GetItem(5))->KIND = 7;
    // The list cannot see a field written directly into an item, so the change has to be announced
    // here before asking again. The item then leaves the groups 1 and 2 and appears under 7.
    model.SetModified(true);
    expectFiltered();
}

TEST(TListClearedTest, DeleteAndFreeChecksTheIndex) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    PutItem(list, 1);
    PutItem(list, 2);
    // Unlike GetItem, deleting takes no -1: it raises, as does an index equal to the count.
    EXPECT_THROW(list.DeleteAndFree(-1), EListError);
    EXPECT_THROW(list.DeleteAndFree(2), EListError);
    list.DeleteAndFree(0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->ID, 2);
    list.DeleteById(99);  // absent: nothing
    EXPECT_EQ(list.Count(), 1);
}

TEST(TListClearedTest, GetDispatchById) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    TTestObj* o = PutItem(list, 4);
    EXPECT_EQ(list.GetDispatchById(4), o->GetDispatch());
    for (int32_t id : {0, 5, -1}) {
        try {
            list.GetDispatchById(id);
            // ADD_FAILURE records the missing error and goes on, so the remaining IDs are still
            // tried.
            ADD_FAILURE() << "no error for " << id;
        } catch (const ZNAO_Exception& e) {
            EXPECT_EQ(e.what(), Format("Id %d out of range.", id));
        }
    }
    // Freed with its list, the object no longer answers through the handle.
    const DispatchHandle handle = list.GetDispatchById(4);
    list.Clear();
    EXPECT_FALSE(handle.IsAlive());
}

// Runs ApplyChange once for each mark a working copy can carry, on a fresh list of "one" and
// "two". The object is matched by ID: Modify with 2 overwrites "two", while 8 finds nothing and
// changes nothing.
TEST(TListClearedTest, ApplyChangeByState) {
    enum class Mark { None, Add, Remove, Modify, AddRemove };
    struct Case {
        Mark mark;
        int32_t id;
        std::vector<std::string> expectNames;  // list afterwards, in order
    };
    const Case cases[] = {
        {Mark::None, 1, {"one", "two"}},      {Mark::Add, 3, {"one", "two", "work"}}, {Mark::Remove, 1, {"two"}},
        {Mark::Modify, 2, {"one", "work"}},   {Mark::Modify, 8, {"one", "two"}},  // gone meanwhile: skipped
        {Mark::AddRemove, 1, {"one", "two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mark));
        FakeModel model;
        auto& list = model.MakeList<TList_test>(ListKind::Entities);
        PutItem(list, 1, "one");
        PutItem(list, 2, "two");
        // Lives on the stack, so the list must not keep its address: it would later free memory it
        // does not own.
        TTestObj work(&model);
        work.ID = c.id;
        work.NAME = "work";
        work.COUNT = 77;
        switch (c.mark) {
            case Mark::None:
                break;
            case Mark::Add:
                work.MarkAdded();
                break;
            case Mark::Remove:
                work.MarkRemoved();
                break;
            case Mark::Modify:
                work.MarkModified();
                break;
            case Mark::AddRemove:
                // Added and then removed means the object was never in the list, so nothing is to
                // be done. The ID 1 makes a mistake visible, since a real removal would delete
                // "one". Marking it removed twice must not change this.
                work.MarkAdded();
                work.MarkRemoved();
                work.MarkRemoved();
                break;
        }
        list.ApplyChange(&work);
        std::vector<std::string> names;
        for (const TBase* item : list) {
            names.push_back(item->NAME);
        }
        EXPECT_EQ(names, c.expectNames);
        // Just the Add case and the Modify case with ID 2 get here; in the others no item is
        // called "work".
        if (TTestObj* applied = list.FindByName("work")) {
            EXPECT_NE(applied, &work);  // a copy, or the old object assigned
            EXPECT_EQ(applied->ID, c.id);
            EXPECT_EQ(applied->GUID, work.GUID);
            EXPECT_EQ(applied->COUNT, 77);
        }
    }
}

TEST(TListClearedTest, WorkingCopiesRoundTrip) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    list.AddNew();
    list.AddNew();
    list.AddNew();
    TTempList<TBase> copies;
    list.CopyItemsTo(copies);
    ASSERT_EQ(copies.Count(), 3);
    EXPECT_NE(copies.GetItem(0), list.GetItem(0));
    EXPECT_EQ(copies.GetItem(0)->GUID, list.GetItem(0)->GUID);
    copies.GetItem(0)->MarkRemoved();
    copies.GetItem(1)->NAME = "renamed";
    copies.GetItem(1)->MarkModified();
    // Draws ID 4 from the list although the object goes to the copies, so it cannot clash with an
    // item added to the list meanwhile.
    auto added = list.NewTypedItem();
    added->MarkAdded();
    copies.Add(added.release());
    // Four copies are held and one is marked removed, but it stays in place until the changes are
    // applied.
    EXPECT_EQ(CountNotRemoved(copies), 3);

    // Obj1 goes, Obj2 becomes "renamed", Obj3 is untouched and the new object lands at the end
    // with its ID 4.
    ApplyChanges(list, copies);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0)->NAME, "renamed");
    EXPECT_EQ(list.GetItem(1)->NAME, "Obj3");
    EXPECT_EQ(list.GetItem(2)->ID, 4);
    // Applying copied the contents, so the working copies still belong to the test and have to be
    // freed here.
    copies.FreeItems();
}

TEST(TListClearedTest, AddCopiesFromRaisesTheNextId) {
    FakeModel model;
    auto& source = model.MakeList<TList_test>(ListKind::Entities);
    PutItem(source, 3, "three");
    PutItem(source, 8, "eight");
    FakeModel other;
    auto& dest = other.MakeList<TList_test>(ListKind::Entities);
    dest.AddNew();
    // The destination holds ID 1 and receives 3 and 8. Its counter has to rise to 8 with them, or
    // later additions would run into the copied IDs.
    dest.AddCopiesFrom(source);
    ASSERT_EQ(dest.Count(), 3);
    EXPECT_EQ(dest.GetItem(2)->NAME, "eight");
    EXPECT_EQ(dest.GetItem(2)->Owner(), &other);
    EXPECT_EQ(dest.GetItem(2)->GUID, source.GetItem(1)->GUID);
    EXPECT_EQ(dest.AddNew()->ID, 9);  // above the copies, not 2
    EXPECT_TRUE(dest.AllIdsUnique());
    // Copying a list into itself copies each item once.
    dest.AddCopiesFrom(dest);
    // Four items become eight. A loop that went by the growing count would meet its own copies and
    // never end.
    EXPECT_EQ(dest.Count(), 8);
}

TEST(TListClearedTest, XmlElementOfTheList) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    StringList lines;
    list.ToXmlLines(lines);
    // An empty list still writes its opening and closing tags.
    EXPECT_EQ(lines, (StringList{"<TESTOBJS>", "</TESTOBJS>"}));
    list.AddNew();
    lines.clear();
    list.ToXmlLines(lines);
    EXPECT_EQ(lines[1], "<TESTOBJ>");
    EXPECT_EQ(lines[2], "<NAME>Obj1</NAME>");
    EXPECT_EQ(lines.back(), "</TESTOBJS>");
}

TEST(TListClearedTest, ListWithoutItemClassOrElementAnswersAbstractError) {
    FakeModel model;
    auto& list = model.MakeList<TList_none>(ListKind::NoteList);
    StringList lines;
    EXPECT_THROW(list.ToXmlLines(lines), EAbstractError);
    EXPECT_THROW(list.WriteXml(lines), EAbstractError);
    EXPECT_THROW(list.AddNew(), EAbstractError);
    EXPECT_THROW(list.BeginRead(), EAbstractError);
    // The failed AddNew and BeginRead must not leave a half-made item behind.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ItemClassToken(), std::nullopt);
    // The typed list with an element still has no element reader of its own.
    auto& typed = model.MakeList<TList_test>(ListKind::Entities);
    EXPECT_THROW(typed.WriteXml(lines), EAbstractError);
}

TEST(TListClearedTest, LoadUserVariablesParsesEveryItem) {
    FakeModel model;
    auto& list = model.MakeList<TList_test>(ListKind::Entities);
    // The single line "A 1" has to come out as one variable.
    list.AddNew()->UserVariables().SetLines({"A 1"});
    list.AddNew();
    list.LoadUserVariables();
    EXPECT_TRUE(list.GetItem(0)->UserVariables().Parsed());
    EXPECT_EQ(list.GetItem(0)->UserVariables().Count(), 1);
    // An item without variables gets no list on the way.
    EXPECT_FALSE(list.GetItem(1)->HasUserVariables());
}

}  // namespace
}  // namespace zentaro::testing
