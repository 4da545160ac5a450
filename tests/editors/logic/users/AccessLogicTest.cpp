/*
 * Checks the editing of access rights and role memberships for users and roles. AccessLists holds
 * pending permission and membership records for one owner type, and AccessOwnerEdit shows one
 * owner's share of them as rows (one per object) and lines (one per role or user). Changes pass
 * from the edit to the lists on Commit and reach the model only on Apply, so lists dropped before
 * that leave the model as it was. PermissionCellMark and TogglePermission read and change single
 * cells of a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/logic/EditorModelTest.h"
#include "editors/logic/users/AccessOwnerEdit.h"
#include "editors/logic/users/PermissionGrid.h"
#include "project/projekt/TProjekt.h"

namespace zentaro::testing {
namespace {

// The grid functions take plain column numbers, so the enum values are converted once here. The
// cell test also relies on the rights columns running without a gap from kSel to kAll.
constexpr int kSel = static_cast<int>(PermissionColumn::Select);
constexpr int kExec = static_cast<int>(PermissionColumn::Execute);
constexpr int kDri = static_cast<int>(PermissionColumn::DRI);
constexpr int kAll = static_cast<int>(PermissionColumn::All);

// Two entities, a trigger, a procedure and a view; users Ann (ID 1) and Bob, role Clerk (ID 1),
// and Ann in Clerk.
class AccessFixture : public EditorModelTest {
protected:
    // The calls to Code in this list use customer, so customer must stay declared before procedure
    // and view.
    AccessFixture()
        : customer(p.build.Entity("Customer")),
          order(p.build.Entity("Order")),
          procedure(Code("Recalc", TTrigger::kProcedure)),
          view(Code("Open orders", TTrigger::kView)) {
        // A plain trigger has no place in the permission grid; it is here so that the row test can
        // show it is left out.
        Code("Audit", TTrigger::kTrigger);
        ann = User("Ann");
        bob = User("Bob");
        clerk = p.model.UserRoles.AddNew();
        clerk->NAME = "Clerk";
        TUserRoleUser* link = p.model.UserRoleUsers.AddNew();
        link->USERID = ann->ID;
        link->ROLEID = clerk->ID;
    }

    // Procedures, views and triggers are all TTrigger objects told apart by TYPE, and here they
    // all hang on the customer entity.
    TTrigger& Code(const char* name, uint8_t type) {
        TTrigger& code = p.build.Trigger(customer, name, "");
        code.TYPE = type;
        return code;
    }
    TUser* User(const char* name) {
        TUser* user = p.model.Users.AddNew();
        user->NAME = name;
        return user;
    }
    // Writes straight into the model and grants nothing yet; the caller sets rights through the
    // returned reference. The tests call it before they create their AccessLists, so the lists
    // start with the record.
    TUserPermiss& Permission(const TBase& owner, uint8_t ownerType, const TBase& object, uint8_t objectType) {
        TUserPermiss* permission = p.model.UserPermiss.AddNew();
        permission->OWNERID = owner.ID;
        permission->OWNERTYPE = ownerType;
        permission->OBJECTID = object.ID;
        permission->OBJECTTYPE = objectType;
        return *permission;
    }
    // The item editor's run on a working copy of the owner: shown, changed, stored, committed.
    template <class Change>
    void EditOwner(AccessLists& lists, TBase& owner, Change change) {
        // The order matters: Show fills the rows and lines that the change works on, Store writes
        // the form to the owner, and Commit hands rights and memberships to the lists. The caller
        // still has to call Apply to change the model.
        AccessOwnerEdit edit(p.model, lists);
        edit.Show(owner);
        change(edit);
        edit.Store(owner);
        edit.Commit(owner);
    }
    // Uses a new edit each time, so the answer comes from what was committed to the lists, not
    // from what an earlier edit still held. For a user there is one line per role, for a role one
    // per user.
    std::vector<bool> Checked(AccessLists& lists, const TBase& owner) {
        AccessOwnerEdit edit(p.model, lists);
        edit.Show(owner);
        std::vector<bool> checked;
        for (const MembershipLine& line : edit.lines) {
            checked.push_back(line.checked);
        }
        return checked;
    }

    TEntita& customer;
    TEntita& order;
    TTrigger& procedure;
    TTrigger& view;
    TUser* ann;
    TUser* bob;
    TUserRole* clerk;
};

TEST_F(AccessFixture, NewUserGetsEmptyRowsAndAddsNoRecords) {
    AccessLists lists(p.model, TUserPermiss::kOwnerUser);
    // This user is created but not added to the model's Users, as in an editor that is still open
    // on a new item.
    auto user = p.model.Users.NewTypedItem();
    AccessOwnerEdit edit(p.model, lists);
    edit.Show(*user);
    std::vector<std::pair<std::string, uint8_t>> rows;
    for (const auto& row : edit.rows) {
        EXPECT_FALSE(row->HasAnyPermission());
        EXPECT_EQ(row->OWNERID, user->ID);
        rows.emplace_back(row->NAME, row->OBJECTTYPE);
    }
    // Entities come first, then procedures, then views, and "Audit" is absent. Other tests index
    // edit.rows by this order: 0 Customer, 1 Order, 2 Recalc, 3 Open orders.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, uint8_t>>{{"Customer", TUserPermiss::kObjectEntity},
                                                                  {"Order", TUserPermiss::kObjectEntity},
                                                                  {"Recalc", TUserPermiss::kObjectProcedure},
                                                                  {"Open orders", TUserPermiss::kObjectView}}));
    // The four rows exist only for display: a row without a right must not become a record,
    // neither in the lists nor after Apply.
    edit.Commit(*user);
    EXPECT_EQ(lists.permissions.Count(), 0);
    lists.Apply(p.model);
    EXPECT_EQ(p.model.UserPermiss.Count(), 0);
}

TEST_F(AccessFixture, CellsByObjectTypeAndTheAllColumn) {
    struct Case {
        uint8_t objectType;
        std::string marks;  // columns Sel .. All: '-' nothing, 'x' granted, 'o' not granted
    };
    // Seven marks per type. Execute is the fifth and applies to procedures, DRI the sixth and
    // applies to entities; a view has neither. "All" exists for each of the three types.
    const std::vector<Case> cases = {
        {TUserPermiss::kObjectEntity, "oooo-oo"},
        {TUserPermiss::kObjectProcedure, "----o-o"},
        {TUserPermiss::kObjectView, "oooo--o"},
    };
    for (const Case& c : cases) {
        TUserPermiss row(&p.model);
        row.OBJECTTYPE = c.objectType;
        // Captures the row by reference, so each call reads its current rights.
        auto marks = [&row] {
            std::string text;
            for (int column = kSel; column <= kAll; ++column) {
                const PermissionMark mark = PermissionCellMark(row, column);
                text += mark == PermissionMark::None ? '-' : mark == PermissionMark::Granted ? 'x' : 'o';
            }
            return text;
        };
        EXPECT_EQ(marks(), c.marks);
        // The columns before Select hold no right, so toggling them must change nothing.
        for (int column = 0; column < kSel; ++column) {
            TogglePermission(row, column);
        }
        EXPECT_FALSE(row.HasAnyPermission());
        // Toggling a right that the object type lacks does nothing. Of these two calls, a
        // procedure takes the first, an entity the second and a view neither.
        TogglePermission(row, kExec);
        TogglePermission(row, kDri);
        EXPECT_EQ(row.EXECUTE, c.objectType == TUserPermiss::kObjectProcedure);
        EXPECT_EQ(row.DRI, c.objectType == TUserPermiss::kObjectEntity);
        // A second toggle takes the right back, which brings the row back to empty for the next
        // step.
        TogglePermission(row, kExec);
        TogglePermission(row, kDri);
        EXPECT_FALSE(row.HasAnyPermission());
        // At most one right set: "All" grants the rest, then revokes everything.
        TogglePermission(row, kSel);
        // A procedure has no Select right, so its row is still empty here, while the entity and
        // view rows already have one right. In both situations "All" grants whatever is missing.
        TogglePermission(row, kAll);
        // The expected marks follow from the type's own: "----o-o" becomes "----x-x". Cells that
        // do not apply stay '-', and the "All" cell itself reads as granted once every applicable
        // right is set.
        std::string full = c.marks;
        std::replace(full.begin(), full.end(), 'o', 'x');
        EXPECT_EQ(marks(), full);
        TogglePermission(row, kAll);
        EXPECT_EQ(marks(), c.marks);
    }
}

TEST_F(AccessFixture, ClearingTheLastRightRemovesTheRecordOnApply) {
    TUserPermiss& kept = Permission(*ann, TUserPermiss::kOwnerUser, customer, TUserPermiss::kObjectEntity);
    kept.SetSelect(true);
    kept.SetDRI(true);
    TUserPermiss& cleared = Permission(*ann, TUserPermiss::kOwnerUser, procedure, TUserPermiss::kObjectProcedure);
    cleared.SetExecute(true);
    // The ID is copied so that the check after Apply does not depend on the record object still
    // being the same.
    const int32_t keptId = kept.ID;

    AccessLists lists(p.model, TUserPermiss::kOwnerUser);
    EditOwner(lists, *ann, [](AccessOwnerEdit& edit) {
        // Row 0 already carries the rights stored in the model, which shows that records are
        // matched to rows by owner and object.
        EXPECT_TRUE(edit.rows[0]->SELECT && edit.rows[0]->DRI);
        TogglePermission(*edit.rows[0], kSel);
        // Execute is the one right a procedure has, so "All" counts as granted and the toggle
        // revokes it. The row is left without rights, and its record disappears.
        TogglePermission(*edit.rows[2], kAll);  // all set: revoked
        TogglePermission(*edit.rows[3], kSel);  // a new record for the view
    });
    lists.Apply(p.model);
    // Three rows were touched, two records remain: Customer keeps its record and ID with DRI
    // alone, Recalc's is gone, and the view has gained one.
    ASSERT_EQ(p.model.UserPermiss.Count(), 2);
    const auto* first = p.model.UserPermiss.GetItem(0);
    EXPECT_EQ(first->ID, keptId);
    EXPECT_FALSE(first->SELECT);
    EXPECT_TRUE(first->DRI);
    const auto* added = p.model.UserPermiss.GetItem(1);
    EXPECT_EQ(added->OBJECTID, view.ID);
    EXPECT_EQ(added->OWNERTYPE, TUserPermiss::kOwnerUser);
    EXPECT_GT(added->ID, keptId);
    EXPECT_TRUE(added->SELECT);
}

TEST_F(AccessFixture, DeletedOwnerTakesItsRecordsOnlyWhenApplied) {
    Permission(*ann, TUserPermiss::kOwnerUser, customer, TUserPermiss::kObjectEntity).SetSelect(true);
    // The role with Ann's ID keeps its rights.
    Permission(*clerk, TUserPermiss::kOwnerRole, customer, TUserPermiss::kObjectEntity).SetSelect(true);
    // The whole model is compared as XML, so a change in another list would show up too.
    const std::string before = ModelXml();
    {
        // The block ends the life of these lists without Apply, as when the dialog is cancelled.
        AccessLists lists(p.model, TUserPermiss::kOwnerUser);
        lists.RemoveOwner(ann->ID);
    }
    EXPECT_EQ(ModelXml(), before);

    AccessLists lists(p.model, TUserPermiss::kOwnerUser);
    // Removes by ID within the lists' owner type. Clerk has the same ID as Ann, so a removal by ID
    // alone would also take the role's record. Ann's membership in Clerk goes with her.
    lists.RemoveOwner(ann->ID);
    lists.Apply(p.model);
    ASSERT_EQ(p.model.UserPermiss.Count(), 1);
    EXPECT_EQ(p.model.UserPermiss.GetItem(0)->OWNERTYPE, TUserPermiss::kOwnerRole);
    EXPECT_EQ(p.model.UserRoleUsers.Count(), 0);
}

TEST_F(AccessFixture, MembershipUncheckedThenCheckedAgainGivesANewLink) {
    // Remembered to tell a new link from the old one, since both join the same user and role.
    const int32_t oldLink = p.model.UserRoleUsers.GetItem(0)->ID;
    AccessLists lists(p.model, TUserPermiss::kOwnerUser);
    EXPECT_EQ(Checked(lists, *ann), std::vector<bool>{true});
    // Each step is a complete edit with its own Commit on the same lists, so the removal is
    // already recorded when the box is checked again. The second edit therefore creates a link
    // instead of reviving the old one.
    EditOwner(lists, *ann, [](AccessOwnerEdit& edit) { edit.lines[0].checked = false; });
    EXPECT_EQ(Checked(lists, *ann), std::vector<bool>{false});
    EditOwner(lists, *ann, [](AccessOwnerEdit& edit) { edit.lines[0].checked = true; });
    EXPECT_EQ(Checked(lists, *ann), std::vector<bool>{true});
    lists.Apply(p.model);
    ASSERT_EQ(p.model.UserRoleUsers.Count(), 1);
    EXPECT_NE(p.model.UserRoleUsers.GetItem(0)->ID, oldLink);
    EXPECT_EQ(p.model.UserRoleUsers.GetItem(0)->USERID, ann->ID);
}

TEST_F(AccessFixture, MembershipSetFromTheRoleShowsFromTheUser) {
    {
        AccessLists roles(p.model, TUserPermiss::kOwnerRole);
        // The lines follow the order of Users: Ann, who is a member, then Bob, who is not.
        EXPECT_EQ(Checked(roles, *clerk), (std::vector<bool>{true, false}));
        EditOwner(roles, *clerk, [](AccessOwnerEdit& edit) { edit.lines[1].checked = true; });
        // Must run before the user lists below are created, as they learn of Bob's new membership
        // through the model.
        roles.Apply(p.model);
    }
    AccessLists users(p.model, TUserPermiss::kOwnerUser);
    EXPECT_EQ(Checked(users, *bob), std::vector<bool>{true});
}

TEST_F(AccessFixture, RoleRowsAreRoleOwnedAndNeverMatchAUsersRecords) {
    // The test means something only while both IDs are equal: then the owner type alone separates
    // Ann's record from the role's.
    ASSERT_EQ(ann->ID, clerk->ID);
    Permission(*ann, TUserPermiss::kOwnerUser, customer, TUserPermiss::kObjectEntity).SetSelect(true);
    AccessLists lists(p.model, TUserPermiss::kOwnerRole);
    EditOwner(lists, *clerk, [](AccessOwnerEdit& edit) {
        for (const auto& row : edit.rows) {
            EXPECT_EQ(row->OWNERTYPE, TUserPermiss::kOwnerRole);
            // Ann may select from Customer, so a match by owner ID alone would show that right
            // here.
            EXPECT_FALSE(row->HasAnyPermission());
        }
        TogglePermission(*edit.rows[0], kDri);
    });
    lists.Apply(p.model);
    // DRI for the role must go into a second record, not into Ann's. Her record comes first
    // because it was in the model before the edit.
    ASSERT_EQ(p.model.UserPermiss.Count(), 2);
    const auto* user = p.model.UserPermiss.GetItem(0);
    const auto* role = p.model.UserPermiss.GetItem(1);
    EXPECT_TRUE(user->SELECT && !user->DRI);
    EXPECT_TRUE(role->DRI && !role->SELECT);
    EXPECT_EQ(role->OWNERTYPE, TUserPermiss::kOwnerRole);
}

TEST_F(AccessFixture, NameChecksInOrder) {
    struct Case {
        uint8_t ownerType;
        std::string name;
        std::string physicalName;
        AccessOwnerField refused;
        std::string message;
        PromptButtons buttons;
    };
    // Blanks count as empty, and the name is checked before the physical name: the first case has
    // both blank but reports only the name. The last case passes although the model already has a
    // user Ann, so this check does not refuse a name in use.
    const std::vector<Case> cases = {
        {TUserPermiss::kOwnerUser, " ", "", AccessOwnerField::Name, "User name is empty.", PromptButtons::Ok},
        {TUserPermiss::kOwnerUser, "Ann", " ", AccessOwnerField::PhysicalName, "Physical user name is empty.",
         PromptButtons::Ok},
        {TUserPermiss::kOwnerRole, "", "x", AccessOwnerField::Name, "Role name is not filled in.",
         PromptButtons::Cancel},
        {TUserPermiss::kOwnerRole, "Clerk", "", AccessOwnerField::PhysicalName, "Physical role name is not filled in.",
         PromptButtons::Cancel},
        {TUserPermiss::kOwnerUser, "Ann", "ann", AccessOwnerField::None, "", PromptButtons::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The prompt keeps its messages between cases, so without this the count of one would fail
        // from the second case on.
        Prompt().shown.clear();
        AccessLists lists(p.model, c.ownerType);
        AccessOwnerEdit edit(p.model, lists);
        edit.form.name = c.name;
        edit.form.physicalName = c.physicalName;
        EXPECT_EQ(edit.Check(Prompt()), c.refused);
        if (c.message.empty()) {
            EXPECT_TRUE(Prompt().shown.empty());
        } else {
            // Exactly one message per refusal; the assertion also guards the access to shown[0]
            // below.
            ASSERT_EQ(Prompt().shown.size(), 1u);
            EXPECT_EQ(Prompt().shown[0].text, c.message);
            EXPECT_EQ(Prompt().shown[0].buttons, c.buttons);
        }
    }
}

TEST_F(AccessFixture, BlankPhysicalNameTakesTheTableNameOfTheName) {
    AccessLists lists(p.model, TUserPermiss::kOwnerUser);
    AccessOwnerEdit edit(p.model, lists);
    edit.form.name = "Head clerk";
    edit.FillBlankPhysicalName();
    // The exact result is left open: it must be filled in and contain no space, although "Head
    // clerk" has one.
    EXPECT_FALSE(edit.form.physicalName.empty());
    EXPECT_EQ(edit.form.physicalName.find(' '), std::string::npos);
    // A physical name that is already filled in must survive a second call, or the user's own
    // entry would be overwritten.
    edit.form.physicalName = "kept";
    edit.FillBlankPhysicalName();
    EXPECT_EQ(edit.form.physicalName, "kept");
}

}  // namespace
}  // namespace zentaro::testing
