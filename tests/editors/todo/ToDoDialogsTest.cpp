#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "editors/InstallEditors.h"
#include "editors/dictionary/Tf_dict.h"
#include "editors/logic/EditorModelTest.h"
#include "editors/todo/Tf_ToDo.h"
#include "editors/todo/Tf_ToDoMaintance.h"
#include "shell/ShellFixture.h"
#include "shell/design/DesignEntries.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

// An entity with a note, a deleted entity's note, the model's note and the dictionary's note.
class ToDoDialogs : public EditorModelTest {
protected:
    ToDoDialogs() : customer(p.build.Entity("Customer")) {
        f.Make();
        p.build.ToDo("model note").OWNER = "Bob";
        p.build.ToDo("customer note", TToDoItem::kEntity, customer.ID).OWNER = "Ann";
        // The fixture builds no entity with this ID, so the list has to show the note as
        // "Unassigned".
        p.build.ToDo("orphan", TToDoItem::kEntity, customer.ID + 100);
        p.build.ToDo("dictionary note", TToDoItem::kDictionary);
    }
    // Runs after each test, so the entries that InstallEditors adds in one of them are gone before
    // f is destroyed.
    ~ToDoDialogs() override { RemoveEditors(); }

    TGlobal& Program() { return *f.global; }
    // Reads one column from top to bottom as displayed, so one comparison checks filtering and
    // sorting together. Column 1 holds the note's text.
    static Texts Lines(const Tf_ToDo& list, int column = 1) {
        Texts texts;
        for (int i = 0; i < list.List()->topLevelItemCount(); ++i) {
            texts.push_back(list.List()->topLevelItem(i)->text(column).toStdString());
        }
        return texts;
    }
    // ASSERT_NE returns from Click alone: with a missing button the test is marked as failed but
    // carries on after the call.
    static void Click(QWidget& dialog, const char* name) {
        auto* button = dialog.findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    TEntita& customer;
    GlobalFixture f;
};

TEST_F(ToDoDialogs, ListFiltersSortsTicksAndHoldsTheOpenFlag) {
    // Starts from an unmodified model, so IsModified() further down shows the effect of the tick.
    p.model.SetModified(false);
    {
        Tf_ToDo list(Program(), p.model, {TToDoItem::kModel, 0});
        EXPECT_TRUE(Program().ToDoOpen);
        // Sorted by owner at first.
        EXPECT_EQ(Lines(list), Texts{"model note"});
        Click(list, "sb_mode1");
        // The two notes that got no owner come first, in the order they were added, then Ann's and
        // Bob's.
        EXPECT_EQ(Lines(list), (Texts{"orphan", "dictionary note", "customer note", "model note"}));
        EXPECT_EQ(Lines(list, 5), (Texts{"Unassigned", "Dictionary", "Customer-Entity", "Model"}));
        // The menu shows the same mode; choosing there refills too.
        auto* menuItems = list.findChild<QActionGroup*>();
        ASSERT_NE(menuItems, nullptr);
        EXPECT_TRUE(menuItems->actions().at(1)->isChecked());
        menuItems->actions().at(3)->trigger();
        EXPECT_TRUE(list.findChild<QToolButton*>("sb_mode3")->isChecked());
        EXPECT_EQ(Lines(list).size(), 3u);

        // This mode leaves out the orphan, so row 0 is the dictionary note, which has index 3 in
        // the model.
        list.List()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        EXPECT_TRUE(p.model.ToDoItems.GetItem(3)->DONE);
        EXPECT_TRUE(p.model.IsModified());
        QHeaderView* header = list.List()->header();
        // A click on the caption of the tick column sorts by it, which moves the one ticked note
        // to the end.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
        EXPECT_EQ(Lines(list).back(), "dictionary note");
    }
    EXPECT_FALSE(Program().ToDoOpen);
    // Mode and sort column come back.
    Tf_ToDo again(Program(), p.model, {TToDoItem::kModel, 0});
    EXPECT_EQ(again.Mode(), ToDoFilterMode::Dependent);
    EXPECT_EQ(again.List()->sortColumn(), 0);
}

TEST_F(ToDoDialogs, AddEditAndDeleteThroughTheButtons) {
    p.global.clock.now = 45555.5;
    Tf_ToDo list(Program(), p.model, {TToDoItem::kEntity, customer.ID});
    OnNextModal([](QWidget& item) {
        QTest::keyClicks(item.findChild<QPlainTextEdit*>("m_text"), "call back");
        auto* owner = item.findChild<QComboBox*>("cb_owner");
        owner->setCurrentText("Cid");
        item.findChild<QDoubleSpinBox*>("se_priority")->setValue(7);
        Click(item, "b_ok");
    });
    Click(list, "sb_add");
    ASSERT_EQ(p.model.ToDoItems.Count(), 5);
    // The fixture's notes take indexes 0 to 3, so the new one is at 4. The pointer is read again
    // after the edit, which must change this same object.
    const TToDoItem* added = p.model.ToDoItems.GetItem(4);
    EXPECT_EQ(added->TEXT, StringList{"call back"});
    EXPECT_EQ(added->PARENTOBJECTTYPE, TToDoItem::kEntity);
    EXPECT_EQ(added->PARENTOBJECTID, customer.ID);
    EXPECT_EQ(added->PRIORITY, 7);
    EXPECT_DOUBLE_EQ(added->DATE, 45555.5);
    EXPECT_EQ(Lines(list), (Texts{"customer note", "call back"}));

    // The next note offers the owner typed before.
    list.List()->setCurrentItem(list.List()->topLevelItem(1));
    // The current row is "call back": it sits at row 1 because Ann sorts before Cid.
    OnNextModal([](QWidget& item) {
        auto* owner = item.findChild<QComboBox*>("cb_owner");
        EXPECT_EQ(owner->currentText(), "Cid");
        ASSERT_GE(owner->count(), 1);
        EXPECT_EQ(owner->itemText(0), "Cid");
        item.findChild<QCheckBox*>("cb_done")->setChecked(true);
        Click(item, "b_ok");
    });
    list.EditNote();
    EXPECT_TRUE(added->DONE);

    list.List()->setCurrentItem(list.List()->topLevelItem(0));
    // Each delete uses up one answer: No keeps all five notes, Yes then removes the customer note.
    Prompt().answers = {PromptAnswer::No, PromptAnswer::Yes};
    Click(list, "sb_delete");
    EXPECT_EQ(p.model.ToDoItems.Count(), 5);
    EXPECT_EQ(Shown(), Texts{"Are you sure you want to delete the To-Do item ?"});
    Click(list, "sb_delete");
    EXPECT_EQ(p.model.ToDoItems.Count(), 4);
    EXPECT_EQ(Lines(list), Texts{"call back"});
}

TEST_F(ToDoDialogs, MaintenanceDeletesTheUnassignedNote) {
    Tf_ToDo list(Program(), p.model, {TToDoItem::kModel, 0});
    OnNextModal([](QWidget& maintenance) {
        maintenance.findChild<QCheckBox*>("cb_unassigned")->setChecked(true);
        maintenance.findChild<QSpinBox*>("se_unassigned")->setValue(0);
        Click(maintenance, "b_clear");
        Click(maintenance, "b_exit");
    });
    Click(list, "sb_maintenance");
    // The orphan alone goes, so the dictionary note moves up from index 3 to 2.
    EXPECT_EQ(p.model.ToDoItems.Count(), 3);
    EXPECT_EQ(p.model.ToDoItems.GetItem(2)->TEXT.front(), "dictionary note");
}

TEST_F(ToDoDialogs, TheDictionaryButtonOpensItsNotesAndIsOffWhileAListIsOpen) {
    InstallEditors(Program());
    Tf_dict dictionary(Program(), p.model, false, 0);
    // Shows that the callback ran; otherwise a button that opens nothing would skip the checks
    // inside it unnoticed.
    bool opened = false;
    OnNextModal([this, &opened](QWidget& modal) {
        auto* list = dynamic_cast<Tf_ToDo*>(&modal);
        ASSERT_NE(list, nullptr);
        opened = true;
        EXPECT_EQ(Lines(*list), Texts{"dictionary note"});
        // Built while the list is still open, so its button has to come up disabled.
        Tf_dict other(Program(), p.model, false, 0);
        EXPECT_FALSE(other.findChild<QPushButton*>("b_todo")->isEnabled());
        list->reject();
    });
    Click(dictionary, "b_todo");
    EXPECT_TRUE(opened);
    EXPECT_FALSE(Program().ToDoOpen);
}

}  // namespace
}  // namespace zentaro::testing
