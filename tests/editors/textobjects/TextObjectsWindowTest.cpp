/*
 * Tests the window that edits a model's triggers, procedures and scripts as a tree of nodes with a
 * memo for the text. Selecting a node loads it, and changes to caption, memo or switches stay
 * pending until they are stored with Yes, StoreNode or Quick Edit, or dropped. The first fixture
 * builds a small model and drives the window directly. The second starts from the main window's
 * button and follows a new procedure into a saved file and back.
 */
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include "editors/InstallEditors.h"
#include "editors/logic/EditorModelTest.h"
#include "editors/textobjects/Tf_triggery_edit.h"
#include "project/files/TextFile.h"
#include "project/settings/GlobalFixture.h"
#include "shell/ShellFixture.h"
#include "shell/design/DesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

using Kind = TextObjectNode::Kind;

// A model with one procedure and one entity, in the window.
class TextObjectsWindow : public EditorModelTest {
protected:
    // A reference member has to be bound in the initializer list. That works here because p
    // belongs to the base class and so already exists.
    TextObjectsWindow() : procedure(*p.model.Triggers.AddNew()) {
        f.Make();
        p.build.Entity("Orders");
        procedure.TYPE = TTrigger::kProcedure;
        procedure.NAME = "proc";
        procedure.SOURCE = {"old"};
        p.model.SCRIPTBEFORE = {"-- before"};
        // Building the model counts as changing it, so the flag is cleared for the tests to see
        // only what the window does.
        p.model.SetModified(false);
    }
    // An ID of 0 asks for the root node of the kind, any other ID for a single object. The item
    // belongs to the window passed in and must not be used with another one.
    QTreeWidgetItem* Item(Tf_triggery_edit& window, Kind kind, int32_t id = 0) {
        TextObjectTree& tree = window.Editor().Tree();
        QTreeWidgetItem* item = window.ItemOf(id == 0 ? tree.Root(kind) : tree.Find(kind, id));
        EXPECT_NE(item, nullptr);
        return item;
    }

    GlobalFixture f;
    TTrigger& procedure;
};

TEST_F(TextObjectsWindow, PendingEditKeepsTheNodeUntilConfirmed) {
    Tf_triggery_edit window(*f.global, p.model);
    window.show();
    QTreeWidget& tree = *window.Tree();
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), "User triggers");
    EXPECT_FALSE(window.Memo()->isVisible()) << "a group has no text";

    QTreeWidgetItem* procedureItem = Item(window, Kind::CodeObject, procedure.ID);
    QTreeWidgetItem* beforeItem = Item(window, Kind::Before);
    tree.setCurrentItem(procedureItem);
    EXPECT_EQ(window.Memo()->text(), "old");
    // Loading a node's text into the memo is not an edit, so there is nothing to confirm yet.
    EXPECT_FALSE(window.Action("OK")->isEnabled());
    // A code object can be renamed in the tree, while the caption of a script node is fixed.
    EXPECT_TRUE(procedureItem->flags().testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(beforeItem->flags().testFlag(Qt::ItemIsEditable));

    // Edited in place and in the memo: the selection stays, Cancel restores both.
    procedureItem->setText(0, "typed in place");
    window.Memo()->setText("new");
    EXPECT_TRUE(window.Action("OK")->isEnabled());
    // Selecting from code is turned back as well while an edit is pending. The prompts are counted
    // only after this, so the two expected below come from the mouse and the key.
    tree.setCurrentItem(beforeItem);
    EXPECT_EQ(tree.currentItem(), procedureItem);
    // A click or key on another node asks: Cancel stays with the edit, No drops it and moves.
    const size_t shown = Shown().size();
    // One Cancel is for the click and one for the Down key, hence shown + 2 below.
    Prompt().answers = {PromptAnswer::Cancel, PromptAnswer::Cancel};
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(beforeItem).center());
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(tree.currentItem(), procedureItem);
    EXPECT_FALSE(beforeItem->isSelected());
    ASSERT_EQ(Shown().size(), shown + 2);
    // The question uses the caption as typed in the tree, although the model still calls the
    // procedure "proc".
    EXPECT_EQ(Shown().back(),
              "The text of \"typed in place\" was changed and not stored.\n\nYes: store the change. "
              "No: drop it. Cancel: stay here.");
    EXPECT_EQ(window.Memo()->text(), "new");
    Prompt().answers = {PromptAnswer::No};
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(beforeItem).center());
    EXPECT_EQ(tree.currentItem(), beforeItem);
    EXPECT_EQ(window.Memo()->text(), "-- before");
    // No drops both halves of the edit: the caption returns to the stored name, and neither the
    // source nor the modified flag has changed.
    EXPECT_EQ(procedureItem->text(0), "proc");
    EXPECT_EQ(procedure.SOURCE, StringList{"old"});
    EXPECT_FALSE(p.model.IsModified());

    // Yes stores the edit before the selection moves; Cancel of the toolbar drops after asking.
    tree.setCurrentItem(procedureItem);
    window.Memo()->setText("stored");
    Prompt().answers = {PromptAnswer::Yes};
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(beforeItem).center());
    EXPECT_EQ(tree.currentItem(), beforeItem);
    EXPECT_EQ(procedure.SOURCE, StringList{"stored"});
    EXPECT_TRUE(p.model.IsModified());
    tree.setCurrentItem(procedureItem);
    window.Memo()->setText("new");
    // Yes has the opposite meaning here: it confirms dropping the edit, whereas in the question on
    // changing nodes it stores it.
    Prompt().answers = {PromptAnswer::Yes};
    window.CancelEdit();
    EXPECT_EQ(procedureItem->text(0), "proc");
    // Cancelling goes back to the last stored text, which is no longer the "old" the test started
    // with.
    EXPECT_EQ(window.Memo()->text(), "stored");
    EXPECT_FALSE(window.Action("OK")->isEnabled());

    // With "Quick Edit" the edit is stored when another node is selected.
    window.Action("Quick Edit")->setChecked(true);
    // Caption, switch and text are all changed before the move, to show that one move stores the
    // three together.
    procedureItem->setText(0, "proc2");
    window.findChild<QCheckBox*>("ch_enabled")->click();
    window.Memo()->setText("quick");
    // The same call was turned back earlier with an edit pending; with Quick Edit on it stores and
    // moves without an answer being prepared.
    tree.setCurrentItem(beforeItem);
    EXPECT_EQ(tree.currentItem(), beforeItem);
    EXPECT_EQ(procedure.SOURCE, StringList{"quick"});
    EXPECT_EQ(procedure.NAME, "proc2");
    EXPECT_FALSE(procedure.ENABLED);
    EXPECT_TRUE(p.model.IsModified());
    EXPECT_EQ(window.Memo()->text(), "-- before");

    // Closing with an edit pending asks: Cancel stays, No closes dropping it.
    window.Memo()->setText("dropped");
    // Quick Edit is still on, yet closing asks: it stores on a change of node, not on leaving the
    // window.
    Prompt().answers = {PromptAnswer::Cancel, PromptAnswer::No};
    window.reject();
    EXPECT_TRUE(window.isVisible());
    window.reject();
    EXPECT_FALSE(window.isVisible());
    EXPECT_NE(Shown().back().find("was changed and not stored"), std::string::npos) << Shown().back();
    EXPECT_EQ(p.model.SCRIPTBEFORE, StringList{"-- before"});
}

// Keys typed into the caption's in-place editor are the editor's, with an edit pending or not:
// they neither ask about the pending edit nor end the rename.
TEST_F(TextObjectsWindow, KeysInTheRenameFieldStayThere) {
    Tf_triggery_edit window(*f.global, p.model);
    window.show();
    QTreeWidget& tree = *window.Tree();
    QTreeWidgetItem* procedureItem = Item(window, Kind::CodeObject, procedure.ID);
    tree.setCurrentItem(procedureItem);
    window.Memo()->setText("pending");
    // Without a pending edit, a key that wrongly reached the tree would raise no question and the
    // checks below would prove nothing.
    ASSERT_TRUE(window.Editor().Modified());

    // A modifier pressed alone moves nothing.
    const size_t shown = Shown().size();
    for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) {
        QTest::keyClick(&tree, modifier);
    }
    EXPECT_EQ(Shown().size(), shown) << (Shown().empty() ? "" : Shown().back());

    QTest::keyClick(&tree, Qt::Key_F2);
    // QPointer becomes null when the field is deleted, so the test can tell that a key ended the
    // rename without touching a dead widget.
    const QPointer<QLineEdit> field = tree.viewport()->findChild<QLineEdit*>();
    ASSERT_FALSE(field.isNull()) << "F2 opens the rename field";
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // In the tree, Up and Page Down would move the selection and so raise the question; the others
    // are editing or navigation keys with a modifier.
    for (const Key& key : {Key{Qt::Key_A, Qt::ControlModifier}, Key{Qt::Key_Home, Qt::ShiftModifier},
                           Key{Qt::Key_Left, Qt::AltModifier}, Key{Qt::Key_Up, {}}, Key{Qt::Key_PageDown, {}}}) {
        QTest::keyClick(field, key.key, key.modifiers);
    }
    EXPECT_EQ(Shown().size(), shown) << (Shown().empty() ? "" : Shown().back());
    ASSERT_FALSE(field.isNull());
    ASSERT_TRUE(field->isVisible()) << "the rename field is still open";
    // Selects the old name, so that the typed one replaces it instead of being added to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "renamed");
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view takes the typed name in a queued call
    EXPECT_EQ(procedureItem->text(0), "renamed");
    EXPECT_EQ(tree.currentItem(), procedureItem);

    // Stores the new caption and the memo text that was pending since before the rename, without
    // asking.
    window.StoreNode();
    EXPECT_EQ(procedure.NAME, "renamed");
    EXPECT_EQ(procedure.SOURCE, StringList{"pending"});
    EXPECT_EQ(Shown().size(), shown);
}

TEST_F(TextObjectsWindow, ExpandedGroupsComeBackAndFilesLoadIntoTheMemo) {
    {
        // The first window lives in its own scope: it is closed and destroyed before the second is
        // built, so the expanded groups must have been kept outside it.
        Tf_triggery_edit window(*f.global, p.model);
        window.show();
        Item(window, Kind::Procedures)->setExpanded(true);
        Item(window, Kind::Entity, p.model.Entities.GetItem(0)->ID)->setExpanded(true);
        window.reject();
    }
    Tf_triggery_edit window(*f.global, p.model);
    window.show();
    EXPECT_TRUE(Item(window, Kind::Procedures)->isExpanded());
    EXPECT_TRUE(Item(window, Kind::Entity, p.model.Entities.GetItem(0)->ID)->isExpanded());
    EXPECT_FALSE(Item(window, Kind::Others)->isExpanded());
    // The window opens on the first group, whatever was expanded.
    EXPECT_EQ(window.Tree()->currentItem(), Item(window, Kind::UserTriggers));

    TempFolder folder;
    // A node with a text of its own is needed, as a group shows no memo to load into.
    window.Tree()->setCurrentItem(Item(window, Kind::After));
    // A file that cannot be read gives one message with its name and leaves the memo empty and
    // unmodified.
    window.LoadFrom(folder / "missing.sql");
    EXPECT_EQ(window.Memo()->text(), "");
    EXPECT_FALSE(window.Editor().Modified());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("missing.sql"), std::string::npos) << Shown()[0];

    // 0x9a cannot begin a UTF-8 character, so the bytes are not valid UTF-8 and have to be read as
    // š and č of the code page. The line end stays CR LF.
    WriteFile(folder / "legacy.sql", "-- \x9a\xe8\r\n");  // Windows-1250
    window.LoadFrom(folder / "legacy.sql");
    EXPECT_EQ(window.Memo()->text(), QString::fromUtf8("-- šč\r\n"));
    // Loaded text counts as an edit and still has to be stored.
    EXPECT_TRUE(window.Editor().Modified());
    window.SaveTo(folder / "out.sql");
    EXPECT_EQ(ReadTextFile(folder / "out.sql"), "-- šč\r\n");
}

// The program as the user starts it, with the sample model open.
class TextObjectsEntry : public MainWindowFixture {
protected:
    // Undoes InstallEditors even when an ASSERT ends the test early, and does so before the base
    // fixture is torn down.
    ~TextObjectsEntry() override { RemoveEditors(); }
};

TEST_F(TextObjectsEntry, TheButtonEditsTheActiveModel) {
    InstallEditors(*global);
    Tf_mdimain window(*global, Tf_mdimain::Options{});
    const std::string file = SampleCopy("m.dm2");
    auto* design = dynamic_cast<DesignWindow*>(window.OpenFile(file));
    ASSERT_NE(design, nullptr);
    // Brings the button's state up to date with the model that was just opened.
    window.UpdateCommands();
    QAction* button = window.Action(Command::BtnTextObjects);
    ASSERT_TRUE(button->isEnabled());
    bool opened = false;
    // Capturing locals by reference works because trigger() returns only after the dialog has
    // closed.
    OnNextModal([&](QWidget& modal) {
        auto* editor = dynamic_cast<Tf_triggery_edit*>(&modal);
        ASSERT_NE(editor, nullptr);
        // Set after the type check, so a different dialog leaves it false and the test stops after
        // trigger().
        opened = true;
        // Compares addresses: the editor must work on the window's own model, not on a copy.
        EXPECT_EQ(&editor->Editor().Model(), &design->Project());
        // AddObject is called with the Procedures group selected, and the new object is expected
        // to be a procedure.
        editor->Tree()->setCurrentItem(editor->ItemOf(editor->Editor().Tree().Root(Kind::Procedures)));
        editor->AddObject();
        editor->Memo()->setText("CREATE PROCEDURE p AS SELECT 1");
        editor->StoreNode();
        // The edit was stored just before, so closing needs no prompt answer, and it lets
        // trigger() return.
        editor->reject();
    });
    button->trigger();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(SaveModelToFile(design->Project(), root / "saved.dm2"));
    // Loading into a fresh project shows that the text is in the file and not just in the open
    // model.
    TProjekt reloaded(*global);
    ASSERT_TRUE(LoadModelFile(reloaded, root / "saved.dm2"));
    bool found = false;
    for (int i = 0; i < reloaded.Triggers.Count(); ++i) {
        const TTrigger& object = *reloaded.Triggers.GetItem(i);
        // Matched by type and source, since the test does not set a name for the new object; the
        // other triggers of the sample are passed over.
        found |= object.TYPE == TTrigger::kProcedure && object.SOURCE == StringList{"CREATE PROCEDURE p AS SELECT 1"};
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace zentaro::testing
