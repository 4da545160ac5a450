/*
 * Drives the logic behind an edit dialog without a window, with NameForm standing for the
 * controls. A dialog starts on an existing object, a new one or none, and edits a working copy.
 * Accept stores the controls in that copy and validates it; MayClose then commits the copy, or
 * after a cancel asks whether changes may be discarded. A close must therefore go through Accept
 * or Cancel first and MayClose second, while AcceptAndNew commits at once and stays open.
 */
#include <gtest/gtest.h>

#include "shell/logic/forms/NameForms.h"

namespace zentaro::testing {
namespace {

class EditFormLogicTest : public ::testing::Test {
protected:
    // The list starts with one object, which takes ID 1, so the next new object gets 2.
    EditFormLogicTest() : list(&model) {
        existing = list.AddNew();
        existing->NAME = "Customer";
    }

    // Declared before list and form because both are built from it: members are constructed in
    // this order and destroyed in reverse.
    FakeModel model;
    TList_test list;
    TTestObj* existing = nullptr;
    NameForm form{model.prompt};
};

TEST_F(EditFormLogicTest, CancelWithoutChangeClosesWithoutQuestion) {
    form.logic.StartEdit(existing, &list, &list, &model);
    EXPECT_EQ(form.nameBox, "Customer");
    form.logic.Cancel();
    EXPECT_TRUE(form.logic.MayClose());
    EXPECT_TRUE(model.prompt.shown.empty());
    EXPECT_FALSE(form.logic.Accepted());
    EXPECT_FALSE(form.logic.Changed());
    EXPECT_FALSE(model.modified);
}

// The question comes from MayClose, not from Cancel, and is asked again at each attempt to close.
// The first attempt takes the No and stays open, the second takes the Yes and drops the copy.
TEST_F(EditFormLogicTest, ChangedFieldAsksAndNoKeepsTheDialogOpen) {
    form.logic.StartEdit(existing, &list, &list, &model);
    form.nameBox = "Client";
    model.prompt.answers = {PromptAnswer::No, PromptAnswer::Yes};

    form.logic.Cancel();
    EXPECT_FALSE(form.logic.MayClose());
    ASSERT_EQ(model.prompt.shown.size(), 1u);
    EXPECT_EQ(model.prompt.shown[0].text, "Discard all the changes ?");
    EXPECT_EQ(model.prompt.shown[0].icon, PromptIcon::Question);
    EXPECT_EQ(model.prompt.shown[0].buttons, PromptButtons::YesNo);
    // The working copy keeps what the controls show.
    EXPECT_EQ(form.logic.WorkingCopy()->NAME, "Client");

    // The original must show no trace of the edit: neither the name nor its change state is
    // touched.
    EXPECT_TRUE(form.logic.MayClose());
    EXPECT_EQ(existing->NAME, "Customer");
    EXPECT_EQ(existing->GetChangeState(), ChangeState::None);
    EXPECT_FALSE(model.modified);
}

// The dialog is given another model than the one whose prompt the form uses, so marking the wrong
// project would show at once.
TEST_F(EditFormLogicTest, OkWritesTheCopyBackAndMarksTheDialogsProject) {
    FakeModel otherModel;  // the model of another window must stay untouched
    TList_test otherList(&otherModel);
    TTestObj* foreign = otherList.AddNew();
    form.logic.StartEdit(foreign, &otherList, &otherList, &otherModel);
    form.nameBox = "Renamed";

    ASSERT_TRUE(form.logic.Accept());
    EXPECT_EQ(foreign->NAME, "Obj1");  // nothing written before the form closes
    // This call does the commit: the original changes here, not in Accept.
    EXPECT_TRUE(form.logic.MayClose());
    EXPECT_EQ(foreign->NAME, "Renamed");
    EXPECT_EQ(foreign->GetChangeState(), ChangeState::Modified);
    EXPECT_TRUE(form.logic.Accepted());
    EXPECT_TRUE(form.logic.Changed());
    EXPECT_TRUE(otherModel.modified);
    EXPECT_FALSE(model.modified);
    EXPECT_TRUE(otherModel.prompt.shown.empty());
}

TEST_F(EditFormLogicTest, OkInNewModeAppendsTheObjectMarkedAdded) {
    form.logic.StartNew(&list, &list, &model);
    EXPECT_EQ(form.logic.GetEditMode(), EditMode::New);
    // The ID is already assigned while the object is still a working copy, and it is the same once
    // the object is in the list.
    EXPECT_EQ(form.logic.WorkingCopy()->ID, 2);
    EXPECT_EQ(static_cast<TTestObj*>(form.logic.WorkingCopy())->KIND, 9);  // the list's defaults for a new object
    form.nameBox = "Order";

    ASSERT_TRUE(form.logic.Accept());
    ASSERT_TRUE(form.logic.MayClose());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(1)->NAME, "Order");
    EXPECT_EQ(list.GetItem(1)->ID, 2);
    EXPECT_EQ(list.GetItem(1)->GetChangeState(), ChangeState::Added);
    EXPECT_TRUE(model.modified);
}

// The two refusals stop at different points. With canAccept false nothing is stored and the copy
// keeps "Customer"; with valid false the controls were stored first, so the copy already holds
// "Client". In both cases the original stays as it was.
TEST_F(EditFormLogicTest, RefusedOkStoresNothingAndFailedValidationKeepsTheDialogOpen) {
    form.logic.StartEdit(existing, &list, &list, &model);
    form.nameBox = "Client";

    form.canAccept = false;
    EXPECT_FALSE(form.logic.Accept());
    EXPECT_EQ(form.stores, 0);
    EXPECT_EQ(form.logic.WorkingCopy()->NAME, "Customer");

    form.canAccept = true;
    form.valid = false;
    EXPECT_FALSE(form.logic.Accept());
    EXPECT_EQ(form.logic.WorkingCopy()->NAME, "Client");
    EXPECT_FALSE(form.logic.Accepted());
    // Goes through the same validation, so a failure neither commits nor starts a new object.
    form.logic.AcceptAndNew();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(existing->NAME, "Customer");
}

// The commit happens inside the call, without MayClose, and the callback runs once for it. The
// dialog then holds a new blank object with the next ID, 3, and is neither accepted nor changed.
TEST_F(EditFormLogicTest, OkAndNewCommitsAndShowsABlankNewObject) {
    int accepted = 0;
    form.logic.StartNew(&list, &list, &model, [&] { ++accepted; });
    form.nameBox = "First";

    form.logic.AcceptAndNew();
    EXPECT_EQ(accepted, 1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(1)->NAME, "First");
    EXPECT_EQ(list.GetItem(1)->GetChangeState(), ChangeState::Added);
    EXPECT_EQ(form.logic.WorkingCopy()->ID, 3);
    EXPECT_EQ(form.nameBox, "");
    EXPECT_EQ(form.logic.GetEditMode(), EditMode::New);
    EXPECT_FALSE(form.logic.Accepted());
    EXPECT_FALSE(form.logic.Changed());

    // Cancel without typing: no question, the first object stays committed and the blank one,
    // never committed, goes with the dialog.
    form.logic.Cancel();
    EXPECT_TRUE(form.logic.MayClose());
    EXPECT_TRUE(model.prompt.shown.empty());
    EXPECT_EQ(list.Count(), 2);
}

// A null project is allowed: the object is still written back, and there is just no model to mark.
TEST_F(EditFormLogicTest, WithoutProjectTheCommitHappensAndNothingIsMarked) {
    form.logic.StartEdit(existing, &list, &list, nullptr);
    form.nameBox = "Client";
    ASSERT_TRUE(form.logic.Accept());
    ASSERT_TRUE(form.logic.MayClose());
    EXPECT_EQ(existing->NAME, "Client");
    EXPECT_FALSE(model.modified);
}

TEST_F(EditFormLogicTest, WithoutTheDiscardQuestionAChangedDialogJustCloses) {
    // The second argument turns the discard question off, so the changed name is dropped without
    // asking.
    NameForm quiet(model.prompt, false);
    quiet.logic.StartEdit(existing, &list, &list, &model);
    quiet.nameBox = "Client";
    quiet.logic.Cancel();
    EXPECT_TRUE(quiet.logic.MayClose());
    EXPECT_TRUE(model.prompt.shown.empty());
}

// A plain form has no object to compare with, so it counts as changed only once SetChanged says
// so.
TEST_F(EditFormLogicTest, PlainFormOwnsNoCopyAndAsksOnlyAfterCommittedChanges) {
    form.logic.StartPlain();
    EXPECT_EQ(form.logic.GetEditMode(), EditMode::Plain);
    EXPECT_FALSE(form.logic.OwnsWorkingCopy());
    EXPECT_TRUE(form.logic.MayClose());
    form.logic.SetChanged(true);
    model.prompt.answers = {PromptAnswer::No};
    EXPECT_FALSE(form.logic.MayClose());
}

}  // namespace
}  // namespace zentaro::testing
