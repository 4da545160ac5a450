/*
 * Checks the dialog that edits a whole list, and the helpers that order its items and fill its
 * grid. ListForm works on copies in TempList, and item editors and deletions change those copies
 * alone. After Accept, MayClose applies additions, edits and removals to the project list
 * together; after Cancel it asks and drops them together. Removed copies stay in TempList with a
 * mark, so the grid helpers have to skip them.
 */
#include <gtest/gtest.h>

#include "shell/logic/forms/FormHelpers.h"
#include "shell/logic/forms/NameForms.h"

namespace zentaro::testing {
namespace {

class EditListLogicTest : public ::testing::Test {
protected:
    EditListLogicTest() : list(&model) {}

    // IDs follow the order of the calls, starting at 1, and the tests use them to find the copies.
    TTestObj* Add(const std::string& name) {
        TTestObj* item = list.AddNew();
        item->NAME = name;
        return item;
    }
    // The copy of the project item with that ID.
    TBase* CopyOf(int32_t id, ListForm& form) {
        // A copy keeps the ID of its original, which is what links the two. An unknown ID gives
        // null, so callers pass only IDs they know to be present.
        for (TBase* copy : form.logic.TempList) {
            if (copy->ID == id) {
                return copy;
            }
        }
        return nullptr;
    }

    FakeModel model;
    TList_test list;
};

TEST_F(EditListLogicTest, EmptyListShowsOneEmptyRowAndHasNothingToEditOrDelete) {
    ListForm form(model.prompt, model, list);
    EXPECT_TRUE(form.logic.TempList.Count() == 0);
    EXPECT_FALSE(form.logic.HasItems());
    // The count is one more than the rows shown, and an empty list still shows one blank row: 0
    // objects give 2, and 3 objects give 4.
    EXPECT_EQ(GridRowCount(form.logic.TempList), 2);
    EXPECT_TRUE(GridRowObjects(form.logic.TempList).empty());
}

TEST_F(EditListLogicTest, DeletionAsksAndCountsAsAChange) {
    Add("Alice");
    ListForm form(model.prompt, model, list);
    // The reference stays usable after the deletion, because DeleteItem marks the copy and doesn't
    // free it.
    TBase& copy = *form.logic.TempList.GetItem(0);

    model.prompt.answers = {PromptAnswer::Cancel};
    EXPECT_FALSE(form.logic.DeleteItem(copy));
    ASSERT_EQ(model.prompt.shown.size(), 1u);
    EXPECT_EQ(model.prompt.shown[0].text, "Are you sure you want to delete Alice ?");
    EXPECT_EQ(model.prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(model.prompt.shown[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_FALSE(copy.IsRemoved());
    EXPECT_FALSE(form.logic.Changed());

    int dependents = 0;
    model.prompt.answers = {PromptAnswer::Yes};
    // The callback runs after the Yes but before the copy is marked, so it can still treat the
    // object as present.
    EXPECT_TRUE(form.logic.DeleteItem(copy, [&](TBase& object) {
        EXPECT_FALSE(object.IsRemoved());
        ++dependents;
    }));
    EXPECT_EQ(dependents, 1);
    EXPECT_TRUE(copy.IsRemoved());
    // The marked copy no longer counts as an item, and the grid is back to its single blank row.
    EXPECT_FALSE(form.logic.HasItems());
    EXPECT_EQ(GridRowCount(form.logic.TempList), 2);
    EXPECT_TRUE(form.logic.Changed());

    // Cancel now asks before the deletion is dropped; Yes leaves the project list as it was.
    model.prompt.answers = {PromptAnswer::Yes};
    form.logic.Cancel();
    EXPECT_TRUE(form.logic.MayClose());
    EXPECT_EQ(model.prompt.shown.back().text, "Discard all the changes ?");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->NAME, "Alice");
    EXPECT_FALSE(model.modified);
}

// Starts with Alice 1, Bob 2 and Carol 3. Dave is added as 4, Eve is cancelled, Bob becomes Robert
// and Alice is removed, so 3 + 1 - 1 = 3 objects remain.
TEST_F(EditListLogicTest, OkAppliesAddedEditedAndRemovedCopies) {
    Add("Alice");
    Add("Bob");
    TTestObj* carol = Add("Carol");
    ListForm form(model.prompt, model, list);

    form.AddItem("Dave", true);
    form.AddItem("Eve", false);  // cancelled: neither committed nor counted
    EXPECT_TRUE(form.logic.Changed());
    EXPECT_EQ(form.logic.TempList.Count(), 4);

    NameForm editor(model.prompt);
    // The item editor is given the list of copies to commit to, so its OK changes the copy of Bob
    // and not the project's object.
    editor.logic.StartEdit(CopyOf(2, form), &form.logic.TempList, &list, &model);
    editor.nameBox = "Robert";
    ASSERT_TRUE(editor.logic.Accept());
    ASSERT_TRUE(editor.logic.MayClose());
    // The list dialog can't see what happened in the item editor; this call passes on whether it
    // was accepted and whether it changed anything.
    form.logic.ItemEditorClosed(true, editor.logic.Changed());

    model.prompt.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(form.logic.DeleteItem(*CopyOf(1, form)));
    model.modified = false;  // the item editors marked the project; the list's OK must too

    // Nothing reaches the project list before the list dialog's OK.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(1)->NAME, "Bob");

    ASSERT_TRUE(form.logic.Accept());
    ASSERT_TRUE(form.logic.MayClose());
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0)->NAME, "Robert");
    // An item that was not edited remains the very same object, so pointers to it stay valid after
    // the OK.
    EXPECT_EQ(list.GetItem(1), carol);
    EXPECT_EQ(list.GetItem(2)->NAME, "Dave");
    EXPECT_EQ(list.GetItem(2)->ID, 4);
    EXPECT_TRUE(form.logic.Changed());
    EXPECT_TRUE(model.modified);
}

// Bob was committed by his own editor, yet that reaches only the copies. The first attempt to
// close is refused with No; the second drops him, and the project list still has one object.
TEST_F(EditListLogicTest, CancelAfterCommittedItemEditorsAsksAndDropsThemAll) {
    Add("Alice");
    ListForm form(model.prompt, model, list);
    form.AddItem("Bob", true);

    model.prompt.answers = {PromptAnswer::No, PromptAnswer::Yes};
    form.logic.Cancel();
    EXPECT_FALSE(form.logic.MayClose());
    EXPECT_TRUE(form.logic.MayClose());
    EXPECT_EQ(list.Count(), 1);
}

// Ordinals 3, 1, 2, 1 belong to IDs 1 to 4. Sorting gives IDs 2, 4, 3, 1, where 2 stays ahead of 4
// because equal ordinals keep their order.
TEST(FormHelpersTest, SortByOrderIsStableAndRenumberOrderCountsFromZero) {
    FakeModel model;
    TList_test list(&model);
    for (const int ordinal : {3, 1, 2, 1}) {
        list.AddNew()->Ordinal = ordinal;
    }
    TTempList<TBase> view;
    view.AddList(list);
    SortByOrder(view);
    std::vector<int32_t> ids;
    std::vector<int32_t> ordinals;
    for (TBase* item : view) {
        ids.push_back(item->ID);
        ordinals.push_back(item->Ordinal);
    }
    EXPECT_EQ(ordinals, (std::vector<int32_t>{1, 1, 2, 3}));
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 4, 3, 1}));

    RenumberOrder(view);
    // The view points to the list's own objects, so the new numbers show up here: ID 2 is first
    // and gets 0, ID 1 is last and gets 3.
    EXPECT_EQ(list.GetItem(1)->Ordinal, 0);
    EXPECT_EQ(list.GetItem(0)->Ordinal, 3);

    TTempList<TBase> none;
    SortByOrder(none);
    EXPECT_EQ(none.Count(), 0);
}

// Position i holds ID i + 1, so removing positions 1 and 3 leaves IDs 1, 3 and 5. An object that
// was added and then removed is skipped like any other removed one.
TEST(FormHelpersTest, GridRowsSkipRemovedObjects) {
    FakeModel model;
    TList_test list(&model);
    for (int i = 0; i < 5; ++i) {
        list.AddNew();
    }
    list.GetItem(1)->MarkRemoved();
    list.GetItem(3)->MarkAdded();
    list.GetItem(3)->MarkRemoved();  // added, then removed
    const std::vector<TBase*> rows = GridRowObjects(list);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->ID, 1);
    EXPECT_EQ(rows[1]->ID, 3);
    EXPECT_EQ(rows[2]->ID, 5);
    EXPECT_EQ(GridRowCount(list), 4);
}

}  // namespace
}  // namespace zentaro::testing
