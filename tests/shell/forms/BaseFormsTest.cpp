/*
 * Exercises the shared editor and list dialog base classes through two small subclasses, one
 * editing a user's name and one listing users in a grid. The editor shows and stores a working
 * copy, and the original object changes only when OK commits it. The list dialog does the same
 * with a temporary list: item editors change its entries, and Accept carries the result into the
 * model. Prompts take their answers from a list the test fills in advance, and the record of shown
 * prompts tells which questions were asked.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "project/projekt/TProjekt.h"
#include "shell/ShellFixture.h"
#include "shell/common/UiConversions.h"
#include "shell/forms/TForm_predek_EditList.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro::testing {
namespace {

// An editor of one user: its name in an edit box, OK, "OK and New" and Cancel.
class UserEditor : public TForm_predek_edit {
public:
    explicit UserEditor(TGlobal& program) : TForm_predek_edit(program), name(new QLineEdit(this)) {
        name->setObjectName("name");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(name);
        // Each caption doubles as the button's object name, which is how Click finds it. The slots
        // are members of the base class, so a click runs the base's own accept and cancel code.
        for (const auto& [caption, slot] :
             {std::pair{"OK", &TForm_predek_edit::Accept}, std::pair{"OK and &New", &TForm_predek_edit::AcceptAndNew},
              std::pair{"Cancel", &TForm_predek_edit::Cancel}}) {
            auto* button = new QPushButton(caption, this);
            button->setObjectName(caption);
            connect(button, &QPushButton::clicked, this, slot);
            layout->addWidget(button);
        }
    }
    // The text has to be the whole caption, ampersand included, as in "OK and &New"; findChild
    // gives null for another name.
    void Click(const char* button) { findChild<QPushButton*>(button)->click(); }

    QLineEdit* name;

protected:
    // Both overrides touch only the working copy, so the user in the list keeps its name until the
    // commit.
    void ShowObject() override { name->setText(ToQString(WorkingCopy()->NAME)); }
    void StoreObject() override { WorkingCopy()->NAME = FromQString(name->text()); }
};

// The users of a model in a grid, edited by UserEditor.
class UsersDialog : public TForm_predek_EditList {
public:
    UsersDialog(TGlobal& program, TProjekt& model)
        : TForm_predek_EditList(program), program(program), grid(new TImpGrid(this)) {
        // The columns must be set before CreateForList, which fills the grid: the dialog has its
        // rows right after construction. The overrides below already take effect in that call,
        // because it is made from this class's own constructor body.
        grid->SetColCount(2);
        grid->SetHeaderCol({"", "Name"});
        (new QVBoxLayout(this))->addWidget(grid);
        CreateForList(&model, &model.Users, &model.Users);
    }

    TGlobal& program;
    TImpGrid* grid;
    std::function<void(UserEditor&)> onEditor;  // runs on each item editor once it shows

protected:
    TImpGrid& GetGrid() override { return *grid; }
    std::unique_ptr<TForm_predek_edit> CreateItemEditor() override { return std::make_unique<UserEditor>(program); }
    // Sets only the name in column 1; the row number in column 0 is not the task of this override.
    void FillGridRow(TImpGrid& target, int row, TBase& object) override {
        target.SetCell(1, row, ToQString(object.NAME));
    }
    // The base step runs first, then the users of Project() go into the temporary list that the
    // grid and the item editors work on.
    void CopyToWorking() override {
        TForm_predek_EditList::CopyToWorking();
        FillTempList(Project()->Users);
    }
};

class BaseFormsTest : public ShellFixture {
protected:
    BaseFormsTest() : model(Program()) {
        alice = model.Users.AddNew();
        alice->NAME = "Alice";
        // Cleared last, after Alice is added and named, so that a modified flag seen in a test
        // comes from the form and not from this setup.
        model.SetModified(false);
    }

    TProjekt model;
    TUser* alice = nullptr;
};

TEST_F(BaseFormsTest, CancelAsksOnlyAfterAChangeAndNoKeepsTheChangedField) {
    UserEditor quiet(Program());
    quiet.CreateEdit(alice, &model.Users, &model.Users, &model);
    quiet.show();
    quiet.Click("Cancel");
    EXPECT_FALSE(quiet.isVisible());
    EXPECT_TRUE(f.prompt.shown.empty());

    UserEditor editor(Program());
    editor.CreateEdit(alice, &model.Users, &model.Users, &model);
    editor.show();
    EXPECT_EQ(editor.name->text(), "Alice");
    editor.name->setText("Alicia");
    // The first answer meets the Cancel click and keeps the editor open, the second meets close()
    // and lets it go.
    f.prompt.answers = {PromptAnswer::No, PromptAnswer::Yes};
    editor.Click("Cancel");
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text, "Discard all the changes ?");
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.name->text(), "Alicia");

    editor.close();  // the window's close box asks as well
    EXPECT_EQ(f.prompt.shown.size(), 2u);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(alice->NAME, "Alice");
    EXPECT_FALSE(editor.Accepted());
    EXPECT_FALSE(model.IsModified());
}

TEST_F(BaseFormsTest, OkCommitsMarksTheObjectAndTheDialogsModel) {
    UserEditor editor(Program());
    editor.CreateEdit(alice, &model.Users, &model.Users, &model);
    editor.show();
    editor.name->setText("Alicia");
    editor.Click("OK");
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_TRUE(editor.Accepted());
    EXPECT_TRUE(editor.Changed());
    EXPECT_EQ(alice->NAME, "Alicia");
    EXPECT_EQ(alice->GetChangeState(), ChangeState::Modified);
    EXPECT_TRUE(model.IsModified());
    EXPECT_TRUE(f.prompt.shown.empty());
}

TEST_F(BaseFormsTest, OkAndNewCommitsAndOffersABlankObject) {
    int accepted = 0;
    UserEditor editor(Program());
    // The callback runs when the new object is accepted, here while the editor stays open for the
    // next one.
    editor.CreateNew(&model.Users, &model.Users, &model, [&](TForm_predek_edit& sender) {
        EXPECT_EQ(&sender, &editor);
        ++accepted;
    });
    editor.show();
    editor.name->setText("Bob");
    editor.Click("OK and &New");
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(accepted, 1);
    ASSERT_EQ(model.Users.Count(), 2);
    EXPECT_EQ(model.Users.GetItem(1)->NAME, "Bob");
    EXPECT_EQ(model.Users.GetItem(1)->GetChangeState(), ChangeState::Added);
    // Alice and Bob are the two users in the list. The next blank user already has number 3,
    // although it is not in the list yet.
    EXPECT_EQ(editor.WorkingCopy()->ID, 3);
    EXPECT_EQ(editor.name->text(), "");

    // The blank user has not been touched, so Cancel asks nothing and the list stays at two.
    editor.Click("Cancel");
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(f.prompt.shown.empty());
    EXPECT_EQ(model.Users.Count(), 2);
}

TEST_F(BaseFormsTest, ListDialogOverAnEmptyListShowsOneEmptyRow) {
    model.Users.Clear();
    UsersDialog dialog(Program(), model);
    EXPECT_EQ(dialog.grid->RowCount(), 2);
    EXPECT_EQ(dialog.grid->Object(0, 1), nullptr);
    EXPECT_EQ(dialog.grid->Cell(1, 1), "");
    // The empty row has no object behind it, so editing and deleting must both end without a
    // question.
    dialog.EditItem();
    dialog.DeleteItem();
    EXPECT_TRUE(f.prompt.shown.empty());
}

TEST_F(BaseFormsTest, ListDialogDeletionIsAChangeThatCancelAsksAbout) {
    UsersDialog dialog(Program(), model);
    dialog.show();
    ASSERT_EQ(dialog.grid->Cell(0, 1), "1");
    EXPECT_EQ(dialog.grid->Cell(1, 1), "Alice");

    // The first Yes confirms the deletion, the second one discards it again when the dialog is
    // cancelled.
    f.prompt.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    dialog.DeleteItem();
    EXPECT_EQ(f.prompt.shown[0].text, "Are you sure you want to delete Alice ?");
    EXPECT_EQ(dialog.grid->RowCount(), 2);
    EXPECT_EQ(dialog.grid->Object(0, 1), nullptr);

    dialog.Cancel();
    ASSERT_EQ(f.prompt.shown.size(), 2u);
    EXPECT_EQ(f.prompt.shown[1].text, "Discard all the changes ?");
    EXPECT_FALSE(dialog.isVisible());
    // The deletion reached only the temporary list, so Alice is still in the model after the
    // dialog is discarded.
    ASSERT_EQ(model.Users.Count(), 1);
    EXPECT_EQ(model.Users.GetItem(0)->NAME, "Alice");
}

TEST_F(BaseFormsTest, ListDialogAppliesItsItemEditorsOnOk) {
    UsersDialog dialog(Program(), model);
    dialog.show();
    // The handler has to be set before AddItem, because the item editor is modal and opens during
    // that call.
    OnNextModal([](QWidget& modal) {
        auto& editor = dynamic_cast<UserEditor&>(modal);
        editor.name->setText("Carol");
        editor.Click("OK");
    });
    dialog.AddItem();
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(dialog.grid->Cell(1, 2), "Carol");
    // Carol stands in grid row 2, but the model still has only Alice until the dialog itself is
    // accepted.
    EXPECT_EQ(model.Users.Count(), 1);

    // Cell row 0 is grid row 1, Alice. Choosing it here makes the test independent of which row is
    // current after AddItem.
    dialog.grid->setCurrentCell(0, 1);
    OnNextModal([](QWidget& modal) {
        auto& editor = dynamic_cast<UserEditor&>(modal);
        EXPECT_EQ(editor.name->text(), "Alice");
        editor.name->setText("Alicia");
        editor.Click("OK");
    });
    dialog.EditItem();
    // OK in the item editor wrote to the temporary entry, not to the model's own object.
    EXPECT_EQ(alice->NAME, "Alice");

    // Cleared so that the flag checked at the end can only have been set by Accept.
    model.SetModified(false);
    dialog.Accept();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(model.Users.Count(), 2);
    EXPECT_EQ(model.Users.GetItem(0)->NAME, "Alicia");
    EXPECT_EQ(model.Users.GetItem(1)->NAME, "Carol");
    EXPECT_TRUE(model.IsModified());
}

}  // namespace
}  // namespace zentaro::testing
