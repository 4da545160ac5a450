/*
 * Checks the lookups, counts, copies and deletions of the remaining model lists, from triggers and
 * submodel placements to permissions, memberships and to-do items. An ID names an object only
 * together with its kind, since an entity and a procedure may both be number 1, so most cases vary
 * one part of such a key and keep the others. Triggers, placements and permissions come from the
 * ready SmallModel. The other tests fill an empty list themselves, where IDs start at 1.
 */
#include <gtest/gtest.h>

#include "SmallModel.h"
#include "model/lists/TList_TextObjects.h"
#include "model/lists/TList_ToDo.h"
#include "model/lists/TList_UserEdit.h"
#include "model/lists/TList_UserRoleUsers.h"
#include "model/lists/TList_submodels.h"

namespace zentaro::testing {
namespace {

using Ids = std::vector<int32_t>;

TEST(ModelListOpsTest, TriggerCountsByKindAndEnabledState) {
    SmallModel m;
    struct Case {
        int32_t type;
        bool includeDisabled;
        int32_t count;
    };
    // The flag adds disabled items and never leaves out enabled ones: triggers go from 2 to 3, and
    // the only view, a disabled one, shows up with the flag alone. An unknown kind counts 0.
    for (const Case& c :
         {Case{TTrigger::kTrigger, false, 2}, Case{TTrigger::kTrigger, true, 3}, Case{TTrigger::kProcedure, false, 2},
          Case{TTrigger::kView, false, 0}, Case{TTrigger::kView, true, 1}, Case{7, true, 0}}) {
        EXPECT_EQ(m.triggers.CountOfType(c.type, c.includeDisabled), c.count) << c.type << " " << c.includeDisabled;
    }
    // The counts for entities 1 and 2 make up the three triggers found above with the disabled
    // ones included.
    EXPECT_EQ(m.triggers.CountEntityTriggers(1), 2);  // enabled or not
    EXPECT_EQ(m.triggers.CountEntityTriggers(2), 1);
    EXPECT_EQ(m.triggers.CountEntityTriggers(0), 0);  // procedures and views have no entity
}

TEST(ModelListOpsTest, TriggerFoundByExactNameWithinItsKind) {
    SmallModel m;
    struct Case {
        const char* name;
        int32_t type;
        int32_t id;  // 0: none
    };
    // Names are compared byte for byte, so "calc" and "Calc" are two procedures, and a trailing
    // blank or other case finds nothing. The kind decides between procedure 73 and trigger 76,
    // which share a name.
    for (const Case& c : {Case{"calc", TTrigger::kProcedure, 73}, Case{"Calc", TTrigger::kProcedure, 75},
                          Case{"calc", TTrigger::kTrigger, 76}, Case{"calc", TTrigger::kView, 0},
                          Case{"calc ", TTrigger::kProcedure, 0}, Case{"CALC", TTrigger::kProcedure, 0},
                          Case{"v_open", TTrigger::kView, 74}}) {
        const TTrigger* found = m.triggers.FindByNameAndType(c.name, c.type);
        EXPECT_EQ(found != nullptr ? found->ID : 0, c.id) << c.name << " " << c.type;
    }
}

TEST(ModelListOpsTest, SubmodelPlacementsNamedByObjectAndKind) {
    SmallModel m;
    // A missing item becomes 0, an ID no item here has, so a failed lookup shows as a wrong number
    // instead of a null access.
    const auto idOf = [](const Tsubmod_item* item) { return item != nullptr ? item->ID : 0; };
    // Entity 1 is placed twice, as 81 and 82, and the first in list order is returned.
    // Relationship 1 has the same object ID and is told apart by its kind.
    EXPECT_EQ(idOf(m.submodelItems.FindObjectItem(1, Tsubmod_item::kEntity)), 81);
    EXPECT_EQ(idOf(m.submodelItems.FindObjectItem(1, Tsubmod_item::kRelation)), 83);
    EXPECT_EQ(idOf(m.submodelItems.FindObjectItem(2, Tsubmod_item::kRelation)), 0);
    // The arguments are object, kind and submodel, in that order. This asks for entity 1 in
    // submodel 2; two lines on, entity 2 in submodel 1 finds nothing.
    EXPECT_EQ(idOf(m.submodelItems.FindSubmodelItem(1, Tsubmod_item::kEntity, 2)), 82);
    EXPECT_EQ(idOf(m.submodelItems.FindSubmodelItem(2, Tsubmod_item::kEntity, 2)), 84);
    EXPECT_EQ(idOf(m.submodelItems.FindSubmodelItem(2, Tsubmod_item::kEntity, 1)), 0);
    EXPECT_EQ(idOf(m.submodelItems.FindSubmodelItem(1, Tsubmod_item::kNote, 1)), 0);

    // Both placements of entity 1 go, in whichever submodel they are. They are neighbours in the
    // list, and relationship 1 stays despite its equal object ID.
    m.submodelItems.DeleteObjectItems(1, Tsubmod_item::kEntity);
    EXPECT_EQ(IdsOf(m.submodelItems), (Ids{83, 84}));
    m.submodelItems.DeleteObjectItems(9, Tsubmod_item::kEntity);
    EXPECT_EQ(IdsOf(m.submodelItems), (Ids{83, 84}));
}

TEST(ModelListOpsTest, SubmodelListsCopyEveryItem) {
    SmallModel m;
    auto& submodels = m.model.MakeList<TList_submodels>(ListKind::Submodels);
    // A zoom set before copying shows that the copy takes the item's values and not the defaults
    // of a new one.
    submodels.AddNew()->ZOOM = 150;
    CopyList copies;
    submodels.CopyItemsTo(copies);
    m.submodelItems.FindById(83)->SetPoints({{1, 2}, {3, 4}});
    m.submodelItems.CopyItemsTo(copies);
    // The second call appends behind the submodel already copied, so placement 83 is at position
    // 3.
    ASSERT_EQ(IdsOf(copies), (Ids{1, 81, 82, 83, 84}));
    // A cast to a reference throws when the copy has another class, so a copy that lost its type
    // fails the test at once.
    EXPECT_EQ(dynamic_cast<TSubmodel&>(*copies.GetItem(0)).NAME, "Submodel1");
    EXPECT_EQ(dynamic_cast<TSubmodel&>(*copies.GetItem(0)).ZOOM, 150);
    const auto& placement = dynamic_cast<Tsubmod_item&>(*copies.GetItem(3));
    EXPECT_EQ(placement.OBJECTTYPE, Tsubmod_item::kRelation);
    EXPECT_EQ(placement.POINTS, (std::vector<Point>{{1, 2}, {3, 4}}));
    EXPECT_EQ(m.submodelItems.Count(), 4);
}

TEST(ModelListOpsTest, PermissionsByObjectAndOwner) {
    SmallModel m;
    const auto idOf = [](const TUserPermiss* p) { return p != nullptr ? p->ID : 0; };
    // The arguments are object ID, owner ID, object kind and owner kind. Rights 91 and 92 agree in
    // the first three, so only the owner kind separates role 1 from user 1.
    EXPECT_EQ(idOf(m.permissions.FindPermission(1, 1, TUserPermiss::kObjectEntity, TUserPermiss::kOwnerRole)), 91);
    EXPECT_EQ(idOf(m.permissions.FindPermission(1, 1, TUserPermiss::kObjectEntity, TUserPermiss::kOwnerUser)), 92);
    EXPECT_EQ(idOf(m.permissions.FindPermission(3, 1, TUserPermiss::kObjectProcedure, TUserPermiss::kOwnerRole)), 93);
    EXPECT_EQ(idOf(m.permissions.FindPermission(1, 2, TUserPermiss::kObjectEntity, TUserPermiss::kOwnerUser)), 0);
    // A right on procedure 1 does exist, number 94, but a user holds it and not a role.
    EXPECT_EQ(idOf(m.permissions.FindPermission(1, 1, TUserPermiss::kObjectProcedure, TUserPermiss::kOwnerRole)), 0);

    CopyList roles;
    CopyList users;
    m.permissions.CopyRolePermissions(roles);
    m.permissions.CopyUserPermissions(users);
    // The owner kind alone splits the list, so each right lands in exactly one of the two copies,
    // entity and procedure rights mixed.
    EXPECT_EQ(IdsOf(roles), (Ids{91, 93}));
    EXPECT_EQ(IdsOf(users), (Ids{92, 94}));
    const auto& procedureRight = dynamic_cast<TUserPermiss&>(*roles.GetItem(1));
    EXPECT_TRUE(procedureRight.EXECUTE);
    EXPECT_EQ(procedureRight.OBJECTID, 3);
    EXPECT_TRUE(dynamic_cast<TUserPermiss&>(*users.GetItem(0)).SELECT);
}

TEST(ModelListOpsTest, PermissionDeletionsKeepOtherObjectKinds) {
    SmallModel m;
    // Procedure 1 shares its ID with entity 1.
    m.permissions.DeleteEntityPermissions(1);
    EXPECT_EQ(IdsOf(m.permissions), (Ids{93, 94}));
    SmallModel other;
    // Here the kind comes before the ID, the other way round than in FindPermission.
    other.permissions.DeleteObjectPermissions(TUserPermiss::kObjectProcedure, 1);
    EXPECT_EQ(IdsOf(other.permissions), (Ids{91, 92, 93}));
    other.permissions.DeleteObjectPermissions(TUserPermiss::kObjectView, 1);
    EXPECT_EQ(other.permissions.Count(), 3);
}

TEST(ModelListOpsTest, MembershipFoundByUserAndRole) {
    FakeModel model;
    auto& memberships = model.MakeList<TList_UserRoleUsers>(ListKind::UserRoleUsers);
    // The rows (1, 2) and (2, 1) mirror each other, so a lookup that mixed up user and role would
    // return the wrong membership. Only the first element names std::pair; the plain braces after
    // it take that type.
    for (auto [user, role] : {std::pair{1, 2}, {2, 1}, {1, 3}}) {
        TUserRoleUser* m = memberships.AddNew();
        m->USERID = user;
        m->ROLEID = role;
    }
    EXPECT_EQ(memberships.FindMembership(1, 2)->ID, 1);
    EXPECT_EQ(memberships.FindMembership(2, 1)->ID, 2);
    EXPECT_EQ(memberships.FindMembership(1, 3)->ID, 3);
    // User 2 and role 2 both occur, but in different memberships. A match on one part is not
    // enough.
    EXPECT_EQ(memberships.FindMembership(2, 2), nullptr);
    EXPECT_EQ(memberships.FindMembership(1, 1), nullptr);
}

TEST(ModelListOpsTest, ToDoItemsPerObjectOrPerKind) {
    FakeModel model;
    auto& toDo = model.MakeList<TList_ToDo>(ListKind::ToDoItems);
    // Entity 1 appears twice with an item of another kind between, and relationship 1 shares its
    // object ID.
    for (auto [type, id] : {std::pair{TToDoItem::kEntity, 1},
                            {TToDoItem::kEntity, 2},
                            {TToDoItem::kRelationship, 1},
                            {TToDoItem::kEntity, 1},
                            {TToDoItem::kModel, 0}}) {
        TToDoItem* item = toDo.AddNew();
        item->PARENTOBJECTTYPE = type;
        item->PARENTOBJECTID = id;
    }
    EXPECT_EQ(toDo.CountForObject(TToDoItem::kEntity, 1), 2);
    EXPECT_EQ(toDo.CountForObject(TToDoItem::kEntity, 2), 1);
    // Object ID 0 means no filter by object, so items for entity 1, twice, and entity 2 add up to
    // 3. The model's own item is stored with ID 0 and is counted the same way.
    EXPECT_EQ(toDo.CountForObject(TToDoItem::kEntity, 0), 3);  // every entity
    EXPECT_EQ(toDo.CountForObject(TToDoItem::kRelationship, 2), 0);
    EXPECT_EQ(toDo.CountForObject(TToDoItem::kModel, 0), 1);
    EXPECT_EQ(toDo.CountForObject(TToDoItem::kUsers, 0), 0);
}

TEST(ModelListOpsTest, EnabledTextObjectsPerTypeOrAll) {
    FakeModel model;
    auto& texts = model.MakeList<TList_TextObjects>(ListKind::TextObjects);
    // Type 1 has two enabled objects and one disabled, type 2 one enabled. Type 0 takes them all
    // together, 2 + 1 = 3, still without the disabled one.
    for (auto [type, enabled] : {std::pair{1, true}, {1, false}, {2, true}, {1, true}}) {
        TTextObject* o = texts.AddNew();
        o->TYPE = type;
        o->ENABLED = enabled;
    }
    EXPECT_EQ(texts.CountEnabled(1), 2);
    EXPECT_EQ(texts.CountEnabled(2), 1);
    EXPECT_EQ(texts.CountEnabled(0), 3);
    EXPECT_EQ(texts.CountEnabled(3), 0);
}

TEST(ModelListOpsTest, SelectedUserEditorsCounted) {
    // The list works without an owning model, and an empty one counts 0.
    TList_UserEdit editors(nullptr);
    EXPECT_EQ(editors.CountSelected(), 0);
    for (bool selected : {true, false, true}) {
        TUserEdit* e = editors.AddNew();
        e->Selected = selected;
        e->ENABLED = false;  // selection does not depend on it
    }
    EXPECT_EQ(editors.CountSelected(), 2);
}

}  // namespace
}  // namespace zentaro::testing
