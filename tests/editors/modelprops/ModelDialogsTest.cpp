/*
 * Drives the model-level editor dialogs through their own widgets, found by object name, and
 * checks what reaches the model and at which moment. A test prepares the fixture's model, opens a
 * dialog on it, acts as a user would and then compares model fields, the model's XML or the
 * prompts that were shown. Edits stay in the dialog until OK or Apply, except for the patterns,
 * which are stored when their dialog closes. Prompt answers and OnNextModal handlers are set
 * before the action that needs them, because that action does not return until the question or
 * dialog is over.
 */
#include <Qsci/qsciscintilla.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "editors/logic/EditorModelTest.h"
#include "editors/modelprops/Tf_razitko.h"
#include "editors/note/Tf_freetext_edit.h"
#include "editors/submodels/Tf_SubmodelRelVisible.h"
#include "editors/submodels/Tf_submodely.h"
#include "editors/textobjects/Tf_Vzory_edit.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "shell/ShellFixture.h"
#include "shell/widgets/TImpGrid.h"
#include "support/TempFolder.h"
#include "support/shell/AltKeys.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

class ModelDialogs : public EditorModelTest {
protected:
    // Program() dereferences f.global, so Make() has to run before a test body asks for it.
    ModelDialogs() { f.Make(); }
    TGlobal& Program() { return *f.global; }
    template <class T>
    static T* Child(QWidget& dialog, const char* name) {
        // findChild looks through all descendants and gives null when either the object name or
        // the type T differs, so the failure message carries the name that was looked for.
        auto* child = dialog.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    GlobalFixture f;
};

TEST_F(ModelDialogs, NoteCloseBoxAsksLikeCancel) {
    TFreetext& note = p.build.Note("old");
    p.model.SetModified(false);
    Tf_freetext_edit dialog(Program(), p.model, note);
    dialog.show();
    Child<QPlainTextEdit>(dialog, "Memo1")->setPlainText("new\ntext");
    // Answers are used in order: No keeps the dialog open at the first close, Yes lets the second
    // one through. The note still holds "old" afterwards.
    Prompt().answers = {PromptAnswer::No, PromptAnswer::Yes};
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Shown(), (Texts{"Discard all the changes ?", "Discard all the changes ?"}));
    EXPECT_EQ(note.TEXT, StringList{"old"});

    Tf_freetext_edit again(Program(), p.model, note);
    Child<QPlainTextEdit>(again, "Memo1")->setPlainText("new\ntext");
    Child<QCheckBox>(again, "ch_frameprinter")->setChecked(false);
    // The memo text is split at its line break, so "new\ntext" becomes two entries in TEXT.
    again.Ok();
    EXPECT_EQ(note.TEXT, (StringList{"new", "text"}));
    EXPECT_FALSE(note.FrameOnPrinter);
    EXPECT_TRUE(p.model.IsModified());
}

TEST_F(ModelDialogs, ModelPropertiesStoreOnOkOnlyAndFollowTheCheckSwitches) {
    const std::string before = ModelXml();
    {
        Tf_razitko dialog(Program(), p.model);
        Child<QLineEdit>(dialog, "e_autor")->setText("Eve");
        auto* basic = Child<QCheckBox>(dialog, "ch_lValidBasic");
        auto* erd = Child<QCheckBox>(dialog, "ch_lValidERD");
        auto* duplicates = Child<QCheckBox>(dialog, "ch_ValidDuplEnt");
        // The switches form a chain: basic enables erd, and erd enables duplicates. With basic on
        // and erd off, erd can be clicked but duplicates cannot; basic off then disables erd too.
        basic->setChecked(true);
        erd->setChecked(false);
        EXPECT_TRUE(erd->isEnabled());
        EXPECT_FALSE(duplicates->isEnabled());
        basic->setChecked(false);
        EXPECT_FALSE(erd->isEnabled());
        // Unlike the note dialog, this one drops a changed author without asking.
        dialog.reject();
        EXPECT_TRUE(Shown().empty());
    }
    // Comparing the whole XML catches a write to any saved field, not just to the author.
    EXPECT_EQ(ModelXml(), before);

    Tf_razitko dialog(Program(), p.model);
    Child<QLineEdit>(dialog, "e_autor")->setText("Eve");
    // 300 is beyond the accepted zoom. It is limited instead of refused, and 140 arrives in ZOOM.
    Child<QSpinBox>(dialog, "se_zoom")->setValue(300);
    Child<QPushButton>(dialog, "b_ok")->click();
    EXPECT_EQ(p.model.TitleBlock.AUTHOR, "Eve");
    EXPECT_EQ(p.model.ZOOM, 140);
    EXPECT_TRUE(p.model.IsModified());
}

// Alt+C moved the focus between the company and Cancel, and never cancelled.
TEST_F(ModelDialogs, ModelPropertiesAnswerEachAltKeyWithOneControl) {
    Tf_razitko dialog(Program(), p.model);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(SharedAltKeysOnEachPage(dialog), (std::map<std::string, std::vector<std::vector<std::string>>>{}));
}

TEST_F(ModelDialogs, SubmodelListAddsThroughTheEditorAndRefusesTheMainView) {
    p.model.EnsureMainSubmodel();
    p.build.Entity("Customer");
    p.model.SetModified(false);
    Tf_submodely list(Program(), p.model);
    EXPECT_EQ(list.Grid().Cell(0, 1), "Main model");
    // The handler must be in place before b_add is clicked, since click() returns only after the
    // modal editor has closed.
    OnNextModal([](QWidget& editor) {
        Child<QLineEdit>(editor, "e_nazev")->setText("Sales");
        Child<QListWidget>(editor, "chl_entity")->item(0)->setCheckState(Qt::Checked);
        Child<QPushButton>(editor, "b_ok")->click();
    });
    Child<QPushButton>(list, "b_add")->click();
    EXPECT_EQ(list.Grid().Cell(0, 2), "Sales");
    // setCurrentCell takes the row first and counts from 0, while Grid().Cell takes the column
    // first and has its first data row at 1. Both (0, 0) here and Cell(0, 1) above mean the main
    // model's row.
    list.Grid().setCurrentCell(0, 0);
    Child<QPushButton>(list, "b_delete")->click();
    EXPECT_EQ(Shown(), Texts{"Main view cannot be deleted."});
    EXPECT_EQ(p.model.Submodels.Count(), 1);  // nothing before OK
    Child<QPushButton>(list, "b_ok")->click();
    ASSERT_TRUE(list.Accepted());
    list.Logic().Commit();
    const TSubmodel* sales = p.model.Submodels.FindByName("Sales");
    ASSERT_NE(sales, nullptr);
    // Customer, the only entity, was ticked in the editor, so it must have an item that belongs to
    // the new submodel.
    EXPECT_NE(p.model.SubmodelItems.FindSubmodelItem(p.model.Entities.GetItem(0)->ID, Tsubmod_item::kEntity, sales->ID),
              nullptr);
    EXPECT_TRUE(p.model.IsModified());
}

TEST_F(ModelDialogs, VisibilityApplyIsEnabledByAClickAndRebuilds) {
    TEntita& a = p.build.Entity("A");
    TEntita& b = p.build.Entity("B");
    TRelace& ab = p.build.Relation(a, b);
    TSubmodel& view = p.build.Submodel("View");
    p.build.Place(view, a);
    p.build.Place(view, b);
    Tsubmod_item& line = p.build.Place(view, ab);
    int rebuilds = 0;
    Tf_SubmodelRelVisible dialog(Program(), p.model, view, [&rebuilds] { ++rebuilds; });
    EXPECT_FALSE(dialog.ApplyButton()->isEnabled());
    // A check state set from code emits the same itemChanged signal as a click, which is enough to
    // enable Apply.
    dialog.Lines()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(dialog.ApplyButton()->isEnabled());
    dialog.ApplyButton()->click();
    EXPECT_FALSE(line.Visible);
    EXPECT_EQ(rebuilds, 1);
    // Apply has already written the change, so rejecting afterwards does not take it back and
    // Changed() stays true.
    dialog.reject();
    EXPECT_TRUE(dialog.Changed());
}

TEST_F(ModelDialogs, PatternsAreStoredAndSavedWhenTheDialogCloses) {
    TempFolder folder;
    // Set before the dialog closes, so that the definitions file it saves lands in the temporary
    // folder.
    p.global.definitionSettings.folders.user = folder.Path();
    p.global.Customisation(kTestDatabaseId).DEFAULTVIEW = {"CREATE VIEW %TmplViewName%"};
    Tf_Vzory_edit dialog(Program(), p.model);
    EXPECT_EQ(dialog.Memo(2)->text(), "CREATE VIEW %TmplViewName%");
    dialog.Memo(0)->setText("CREATE TRIGGER t\nBEGIN");
    // Closing is what stores here: the trigger text becomes two lines, the user file is written
    // and the Changed flag is cleared again.
    dialog.reject();
    EXPECT_EQ(p.global.Customisation(kTestDatabaseId).DEFAULTTRIGGER, (StringList{"CREATE TRIGGER t", "BEGIN"}));
    EXPECT_TRUE(std::filesystem::exists(p.global.definitions.UserFile()));
    EXPECT_FALSE(p.global.Customisation(kTestDatabaseId).Changed);
}

}  // namespace
}  // namespace zentaro::testing
