/*
 * Checks how rights granted on tables, views and procedures are compared between an old model and
 * a reloaded copy of it. The fixture grants rights in the old model and then reloads it, and each
 * test edits only the copy before a Comparison takes the copy as the new side and the original as
 * the old. The result is read as the plain list from PermissionChanges and as the last root of the
 * comparison tree, whose grid rows must tell the same story.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComparisonFixture.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "versions/compare/PermissionChanges.h"
#include "versions/comparison/ComparisonGrid.h"
#include "versions/comparison/ComparisonTree.h"

namespace zentaro::testing {
namespace {

int32_t AddRole(TProjekt& model, const std::string& name) {
    TUserRole& role = *model.UserRoles.AddNew();
    role.NAME = name;
    role.USERROLENAME = name;
    return role.ID;
}

int32_t AddUser(TProjekt& model, const std::string& name) {
    TUser& user = *model.Users.AddNew();
    user.NAME = name;
    user.USERNAME = name;
    return user.ID;
}

// Adds the record without setting a right; the caller sets them on the returned reference. The
// object's type comes before its ID here but after it in Held, and since integers convert
// implicitly, swapped arguments would still compile.
TUserPermiss& Grant(TProjekt& model, uint8_t objectType, int32_t objectId, uint8_t ownerType, int32_t ownerId) {
    TUserPermiss& p = *model.UserPermiss.AddNew();
    p.OBJECTTYPE = objectType;
    p.OBJECTID = objectId;
    p.OWNERTYPE = ownerType;
    p.OWNERID = ownerId;
    return p;
}

// Finds a grant by its grantee's name, looking the owner ID up among roles or users according to
// OWNERTYPE. Gives nullptr when nothing matches; the tests dereference the result directly, so the
// grant they ask for must exist.
TUserPermiss* Held(TProjekt& model, int32_t objectId, uint8_t objectType, const std::string& owner) {
    for (TUserPermiss* p : model.UserPermiss.Items()) {
        const TBase* o = p->OWNERTYPE == TUserPermiss::kOwnerRole
                             ? static_cast<TBase*>(model.UserRoles.FindById(p->OWNERID))
                             : model.Users.FindById(p->OWNERID);
        // An owner ID that leads to no role or user is passed over.
        if (p->OBJECTID == objectId && p->OBJECTTYPE == objectType && o != nullptr && o->NAME == owner) {
            return p;
        }
    }
    return nullptr;
}

constexpr uint8_t kRole = TUserPermiss::kOwnerRole;
constexpr uint8_t kUser = TUserPermiss::kOwnerUser;

// The old model's rights: clerk reads and updates Customer and Supplier, ann reads v_customers, clerk
// runs calc; Product has none.
class PermissionChangesTest : public ::testing::Test {
protected:
    PermissionChangesTest() {
        AddTextObjectTypes(p.definition);
        BuildOldModel(p);
        const int32_t clerk = AddRole(p.model, "clerk");
        // The role exists in both models without rights, so a later grant to it is a change of
        // rights alone.
        AddRole(p.model, "auditor");
        const int32_t ann = AddUser(p.model, "ann");
        for (const char* table : {"Customer", "Supplier"}) {
            TUserPermiss& onTable =
                Grant(p.model, TUserPermiss::kObjectEntity, p.model.Entities.FindByName(table)->ID, kRole, clerk);
            onTable.SetSelect(true);
            onTable.SetUpdate(true);
        }
        // Views and procedures are both found in Triggers; the object type given to Grant tells
        // them apart.
        Grant(p.model, TUserPermiss::kObjectView, p.model.Triggers.FindByName("v_customers")->ID, kUser, ann)
            .SetSelect(true);
        Grant(p.model, TUserPermiss::kObjectProcedure, p.model.Triggers.FindByName("calc")->ID, kRole, clerk)
            .SetExecute(true);
        // Reloaded only after the last grant, so that both models start with equal rights.
        changed = Reloaded(p.model);
    }
    // Looks in the copy, where the new grants are made; the name must exist there.
    int32_t RoleId(const char* name) const { return changed->UserRoles.FindByName(name)->ID; }

    TestProject p;
    std::unique_ptr<TProjekt> changed;
};

TEST_F(PermissionChangesTest, UnchangedRightsListNothingAndGiveNoRoot) {
    // A table renamed keeps its rights: paired by its ID, nothing changed.
    changed->Entities.FindByName("Supplier")->NAME = "Vendor";
    // NAME is already the new one, so this lookup has to ask for Vendor.
    changed->Entities.FindByName("Vendor")->TABLENAME = "Vendor";
    Comparison c(*changed, p.model, TProjZmeny::kByGuid);
    EXPECT_EQ(PermissionChanges(c.changes), std::vector<PermissionChange>{});
    const std::vector<CompareNode> tree = BuildComparisonTree(c.changes);
    // Looking at the last node is enough, as the next test finds the root there.
    EXPECT_NE(tree.back().kind, CompareNode::Kind::Permissions);
}

TEST_F(PermissionChangesTest, EachChangedGranteeOfAKeptObjectIsARowOfThePermissionsRoot) {
    // Customer: clerk loses UPDATE, auditor gains SELECT and REFERENCES; Supplier, renamed, loses
    // clerk's rights; v_customers goes from ann to clerk; calc keeps clerk's EXECUTE; Product, kept
    // and granted nothing new, has none.
    TEntita& customer = *changed->Entities.FindByName("Customer");
    Held(*changed, customer.ID, TUserPermiss::kObjectEntity, "clerk")->SetUpdate(false);
    TUserPermiss& auditor = Grant(*changed, TUserPermiss::kObjectEntity, customer.ID, kRole, RoleId("auditor"));
    auditor.SetSelect(true);
    // Shown as REFERENCES in the expected rights.
    auditor.SetDRI(true);
    TEntita& supplier = *changed->Entities.FindByName("Supplier");
    supplier.NAME = supplier.TABLENAME = "Vendor";
    // The rename left the ID as it was, so the grant is still found by it.
    changed->UserPermiss.DeleteById(Held(*changed, supplier.ID, TUserPermiss::kObjectEntity, "clerk")->ID);
    const int32_t view = changed->Triggers.FindByName("v_customers")->ID;
    changed->UserPermiss.DeleteById(Held(*changed, view, TUserPermiss::kObjectView, "ann")->ID);
    // Another grantee means another record: the view gives two rows, one gained and one lost, not
    // one altered row.
    Grant(*changed, TUserPermiss::kObjectView, view, kRole, RoleId("clerk")).SetSelect(true);

    Comparison c(*changed, p.model, TProjZmeny::kByGuid);
    // Each entry is object, grantee, old rights, new rights. The order counts too: the view's role
    // comes before its user, although ann's grant is the older.
    const std::vector<PermissionChange> expected{
        {"Table Customer", "Role clerk", "SELECT, UPDATE", "SELECT"},
        {"Table Customer", "Role auditor", "", "SELECT, REFERENCES"},
        {"Table Vendor", "Role clerk", "SELECT, UPDATE", ""},
        {"View v_customers", "Role clerk", "", "SELECT"},
        {"View v_customers", "User ann", "SELECT", ""},
    };
    EXPECT_EQ(PermissionChanges(c.changes), expected);

    const std::vector<CompareNode> tree = BuildComparisonTree(c.changes);
    // Stops the test here if the root is absent, before a grid is made from another node.
    ASSERT_EQ(tree.back().kind, CompareNode::Kind::Permissions);
    EXPECT_EQ(tree.back().text, "Permissions");
    std::vector<std::string> rows;
    for (const GridRow& row : ComparisonGrid(tree.back(), c.changes)) {
        // Written as label|old~colour|new~colour; a side without rights keeps the window colour,
        // so auditor's old cell is just ~2.
        rows.push_back(row[0].text + "|" + row[1].text + "~" + std::to_string(static_cast<int>(row[1].colour)) + "|" +
                       row[2].text + "~" + std::to_string(static_cast<int>(row[2].colour)));
    }
    // Colours: 2 window, 3 only the new model, 4 only the old, 5 both differ.
    EXPECT_EQ(rows, (std::vector<std::string>{"Table Customer: Role clerk|SELECT, UPDATE~5|SELECT~5",
                                              "Table Customer: Role auditor|~2|SELECT, REFERENCES~3",
                                              "Table Vendor: Role clerk|SELECT, UPDATE~4|~2",
                                              "View v_customers: Role clerk|~2|SELECT~3",
                                              "View v_customers: User ann|SELECT~4|~2"}));
}

}  // namespace
}  // namespace zentaro::testing
