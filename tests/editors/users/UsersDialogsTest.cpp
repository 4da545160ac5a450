/*
 * Tests the list of users or roles and the editor it opens for one of them, using clicks, key
 * presses and focus events on their widgets. Changes travel in two steps: OK in the editor hands
 * them to the list dialog, and OK in the list writes them to p.model, so a test presses both
 * before it expects a changed model. The fixture leaves the model unmodified, which lets
 * IsModified() and a comparison of ModelXml() show whether a dialog changed anything. Prompt
 * answers and the OnNextModal callback are set before the click that needs them.
 */
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "editors/logic/EditorModelTest.h"
#include "editors/logic/users/PermissionGrid.h"
#include "editors/users/AccessListDialog.h"
#include "editors/users/AccessOwnerDialog.h"
#include "shell/ShellFixture.h"
#include "shell/design/DesignEntries.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

// Two entities, user Ann in role Clerk.
class UsersDialogs : public EditorModelTest {
protected:
    UsersDialogs() {
        f.Make();
        p.build.Entity("Customer");
        p.build.Entity("Order");
        ann = p.model.Users.AddNew();
        ann->NAME = "Ann";
        ann->USERNAME = "ann";
        clerk = p.model.UserRoles.AddNew();
        clerk->NAME = "Clerk";
        clerk->USERROLENAME = "clerk";
        // Ties Ann to Clerk by ID, so both records must exist first. Because of this link the
        // editors open with the membership already ticked.
        TUserRoleUser* link = p.model.UserRoleUsers.AddNew();
        link->USERID = ann->ID;
        link->ROLEID = clerk->ID;
        p.model.SetModified(false);
    }
    // One test stores a lambda here that refers to its local vector; clearing the entry keeps it
    // from being called once that vector is gone.
    ~UsersDialogs() override { DesignDialogs().showToDoList = nullptr; }

    TGlobal& Program() { return *f.global; }
    static void Click(QWidget& dialog, const char* name) {
        auto* button = dialog.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // Takes row before column, as Qt does, whereas the grid's Cell() takes column before row. The
    // point is in viewport coordinates, so clicks must be sent to the viewport.
    static QPoint CellCentre(TImpGrid& grid, int row, int column) {
        return grid.visualRect(grid.model()->index(row, column)).center();
    }

    GlobalFixture f;
    TUser* ann = nullptr;
    TUserRole* clerk = nullptr;
};

TEST_F(UsersDialogs, NewUserWithARightAndARoleReachesTheModelOnOk) {
    AccessListDialog list(Program(), p.model, TUserPermiss::kOwnerUser);
    // Column 1, row 1: row 0 of Cell() holds the captions, so Ann is in the first row of data and
    // a second user lands in row 2.
    EXPECT_EQ(list.Grid().Cell(1, 1), "Ann");
    EXPECT_EQ(list.Grid().Cell(2, 1), "ann");
    OnNextModal([](QWidget& modal) {
        auto& editor = dynamic_cast<AccessOwnerDialog&>(modal);
        QTest::keyClicks(editor.findChild<QLineEdit*>("e_nazev"), "Head clerk");
        auto* physical = editor.findChild<QLineEdit*>("e_nazev_fyz");
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        // Entering the empty physical name field fills it from the name typed before, with the
        // space turned into an underscore. Sending the event directly does this at once, without
        // relying on the window system to move the focus.
        QApplication::sendEvent(physical, &focusIn);
        EXPECT_EQ(physical->text(), "Head_clerk");
        // Clerk is the sole role in the model, so item 0 stands for it.
        editor.Members()->item(0)->setCheckState(Qt::Checked);

        editor.findChild<QTabWidget*>()->setCurrentIndex(1);
        TImpGrid& grid = *editor.Permissions();
        // Filling the rows keeps the captions.
        EXPECT_EQ(grid.Cell(3, 0), "Sel");
        EXPECT_EQ(grid.Cell(9, 0), "All");
        const QImage before = grid.viewport()->grab().toImage();
        // Row 1 of the Qt model belongs to rows[1], the second entity, "Order"; the OBJECTID check
        // after both dialogs close confirms it.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          CellCentre(grid, 1, static_cast<int>(PermissionColumn::Select)));
        EXPECT_TRUE(editor.Edit().rows[1]->SELECT);
        // The picture taken before the click must differ, which shows that the cell was repainted
        // and not just changed in the data.
        EXPECT_NE(grid.viewport()->grab().toImage(), before);
        // Keys are swallowed: the current cell stays.
        const int current = grid.currentRow();
        QTest::keyClick(&grid, Qt::Key_Down);
        EXPECT_EQ(grid.currentRow(), current);
        Click(editor, "b_ok");
    });
    Click(list, "b_add");
    EXPECT_EQ(list.Grid().Cell(1, 2), "Head clerk");
    // The list already shows the new user, but the model still has Ann alone until the list's own
    // OK.
    EXPECT_EQ(p.model.Users.Count(), 1);
    Click(list, "b_ok");

    ASSERT_EQ(p.model.Users.Count(), 2);
    const TBase* added = p.model.Users.GetItem(1);
    ASSERT_EQ(p.model.UserPermiss.Count(), 1);
    // The new user's ID is read from the model after OK, and the right and the membership must
    // both refer to it.
    EXPECT_EQ(p.model.UserPermiss.GetItem(0)->OWNERID, added->ID);
    EXPECT_EQ(p.model.UserPermiss.GetItem(0)->OBJECTID, p.model.Entities.GetItem(1)->ID);
    ASSERT_NE(p.model.UserRoleUsers.FindMembership(added->ID, clerk->ID), nullptr);
    EXPECT_TRUE(p.model.IsModified());
}

// An existing user's editor: a role or a right alone is a change that OK puts into the model;
// OK with neither leaves the model as it was.
TEST_F(UsersDialogs, AnExistingUsersRoleOrRightAloneIsAChange) {
    // One change made in the editor, with whether the model should differ afterwards; name labels
    // the case in a failure message.
    struct Case {
        const char* name;
        std::function<void(AccessOwnerDialog&)> change;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](AccessOwnerDialog&) {}, false},
        {"the role", [](AccessOwnerDialog& editor) { editor.Members()->item(0)->setCheckState(Qt::Unchecked); }, true},
        {"a right", [](AccessOwnerDialog& editor) { editor.ToggleCell(0, static_cast<int>(PermissionColumn::Select)); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one model and build on each other: the second removes Ann's role, so the
        // third starts without it. The flag and the XML are therefore taken anew in each round.
        p.model.SetModified(false);
        const std::string before = ModelXml();
        AccessListDialog list(Program(), p.model, TUserPermiss::kOwnerUser);
        // Makes Ann's row current, which is the row that b_edit opens.
        list.Grid().setCurrentCell(1, 1);
        OnNextModal([&c](QWidget& modal) {
            c.change(dynamic_cast<AccessOwnerDialog&>(modal));
            Click(modal, "b_ok");
        });
        Click(list, "b_edit");
        Click(list, "b_ok");
        EXPECT_EQ(ModelXml() != before, c.changed);
        EXPECT_EQ(p.model.IsModified(), c.changed);
    }
}

TEST_F(UsersDialogs, BlankRoleNameKeepsTheEditorOpenOnItsFirstPage) {
    AccessListDialog list(Program(), p.model, TUserPermiss::kOwnerRole);
    clerk->GENERATE = true;
    OnNextModal([this](QWidget& modal) {
        auto& editor = dynamic_cast<AccessOwnerDialog&>(modal);
        EXPECT_EQ(editor.Members()->count(), 1);
        EXPECT_EQ(editor.Members()->item(0)->checkState(), Qt::Checked);
        editor.findChild<QLineEdit*>("e_nazev")->clear();
        // Leaves the first page on purpose, so that finding page 0 after the refused OK proves the
        // editor went back to the field at fault.
        editor.findChild<QTabWidget*>()->setCurrentIndex(2);
        Click(editor, "b_ok");
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(Shown(), Texts{"Role name is not filled in."});
        EXPECT_EQ(editor.findChild<QTabWidget*>()->currentIndex(), 0);
        EXPECT_EQ(editor.focusWidget(), editor.findChild<QLineEdit*>("e_nazev"));
        // The cleared name is an unsaved change, so Cancel asks first and needs a Yes to close the
        // editor.
        f.prompt.answers = {PromptAnswer::Yes};
        Click(editor, "b_cancel");
        EXPECT_FALSE(editor.isVisible());
    });
    list.Grid().setCurrentCell(1, 1);
    Click(list, "b_edit");
    EXPECT_EQ(clerk->NAME, "Clerk");
}

TEST_F(UsersDialogs, DeleteAsksAndCancelLeavesTheModel) {
    const std::string before = ModelXml();
    AccessListDialog list(Program(), p.model, TUserPermiss::kOwnerUser);
    list.Grid().setCurrentCell(1, 1);
    // No keeps Ann in the list; the Yes given afterwards empties her row, still without touching
    // the model.
    f.prompt.answers = {PromptAnswer::No};
    Click(list, "b_delete");
    EXPECT_EQ(list.Grid().Cell(1, 1), "Ann");
    f.prompt.answers = {PromptAnswer::Yes};
    Click(list, "b_delete");
    EXPECT_EQ(list.Grid().Cell(1, 1), "");
    EXPECT_EQ(f.prompt.shown.at(0).text, "Are you sure you want to delete Ann ?");
    // The deletion is pending in the list dialog, so Cancel asks before dropping it and leaves the
    // model's XML as it was.
    f.prompt.answers = {PromptAnswer::Yes};
    Click(list, "b_cancel");
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(p.model.IsModified());
}

TEST_F(UsersDialogs, ToDoButtonsCallTheEntryWithTheirKind) {
    std::vector<int32_t> kinds;
    DesignDialogs().showToDoList = [&kinds](QWidget*, TProjekt&, int32_t kind, int32_t id) {
        // Packs both arguments into one number: 700 is kind 7 with ID 0, and 800 is kind 8 with ID
        // 0.
        kinds.push_back(kind * 100 + id);
    };
    AccessListDialog users(Program(), p.model, TUserPermiss::kOwnerUser);
    AccessListDialog roles(Program(), p.model, TUserPermiss::kOwnerRole);
    Click(users, "b_todo");
    Click(roles, "b_todo");
    EXPECT_EQ(kinds, (std::vector<int32_t>{700, 800}));
    Program().ToDoOpen = true;
    // The flag has to be set before this dialog is built, since the check expects the button to be
    // disabled from the start.
    AccessListDialog whileOpen(Program(), p.model, TUserPermiss::kOwnerUser);
    EXPECT_FALSE(whileOpen.findChild<QPushButton*>("b_todo")->isEnabled());
    Program().ToDoOpen = false;
}

}  // namespace
}  // namespace zentaro::testing
