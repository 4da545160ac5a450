/*
 * Takes objects out of the model's lists together with the entries that point at them.
 * DeleteEntity and DeleteRelation open a MigrationReport, let RemoveEntity or RemoveRelation
 * change the lists, and hand the returned entity IDs to MigrateAgain, which checks those entities'
 * attributes, marks the model modified and keeps the pass. The two Remove functions leave
 * migrating and marking to their caller.
 */
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "model/lists/ListScan.h"
#include "project/editing/AttributeRemoval.h"
#include "project/editing/CodeObjectEditing.h"
#include "project/editing/KeptMigration.h"
#include "project/editing/MigrationPass.h"
#include "project/editing/MigrationReport.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"

// Deleting entities, relationships, notes and title-block placements with what belongs to them.
namespace zentaro {

namespace {

// What is left to migrate once deleted, checked by one pass that the next addition keeps.
void MigrateAgain(TProjekt& project, const std::vector<int32_t>& entityIds) {
    // Without entities to check the pass is null, and Keep then just discards the pass kept
    // before.
    std::unique_ptr<MigrationPass> pass = entityIds.empty() ? nullptr : CheckAttributesInTurn(project, entityIds);
    // Marked before Keep, which stamps the pass with the model's change count: a count that moved
    // after the stamp would make the pass stale.
    project.SetModified(true);
    KeptMigration::Keep(project, std::move(pass));
}

}  // namespace

void DeleteEntity(TProjekt& project, int32_t entityId) {
    MigrationReport report(project);
    MigrateAgain(project, RemoveEntity(project, entityId));
}

std::vector<int32_t> RemoveEntity(TProjekt& project, int32_t entityId) {
    // Collected before the relationships are deleted below. A child is listed once and the entity
    // itself is left out: relationships 5 to 7, 5 to 7 and 5 to 5 give just 7 when entity 5 goes.
    std::vector<int32_t> children;
    for (const TRelace* relation : project.Relations.Items()) {
        const int32_t child = relation->CHILDENTITYID;
        if (relation->PARENTENTITYID == entityId && child != entityId &&
            std::find(children.begin(), children.end(), child) == children.end()) {
            children.push_back(child);
        }
    }
    project.Entities.DeleteById(entityId);
    DeleteEntityParts(project, entityId, true);
    DeleteRelationsOfEntity(project, entityId);
    RemoveForeignKeysToEntity(project, entityId);
    project.RemoveSubmodelItems(Tsubmod_item::kEntity, entityId);
    return children;
}

// With all false the entity's permissions, templates and triggers stay, while its attributes,
// indexes and alternate keys go in either case.
void DeleteEntityParts(TProjekt& project, int32_t entityId, bool all) {
    std::unordered_set<const TAtribut*> attributes;
    for (const TAtribut* attribute : project.Attributes.Items()) {
        if (attribute->ENTITYID == entityId) {
            attributes.insert(attribute);
        }
    }
    // Needs the attributes still in place, as the set holds pointers to them; the deletion by
    // entity follows.
    ForgetAttributes(project, attributes);
    project.Attributes.DeleteEntityAttributes(entityId);
    if (all) {
        project.UserPermiss.DeleteEntityPermissions(entityId);
    }
    DeleteWhere(project.Indexes, [&](const TIndex& index) {
        if (index.ENTITYID != entityId) {
            return false;
        }
        // The items are found by the index's ID, so they go from within the test, before the index
        // itself does. Alternate keys below work the same way.
        project.IndexItems.DeleteIndexItems(index.ID);
        return true;
    });
    if (all) {
        DeleteWhere(project.ModelTemplates,
                    [entityId](const TTemplate& t) { return t.LEVEL == TTemplate::kEntity && t.IDPARENT == entityId; });
        // With their permissions: a later trigger given the same ID must not inherit them.
        DeleteWhere(project.Triggers, [&](const TTrigger& trigger) {
            if (!trigger.IsTriggerOf(entityId)) {
                return false;
            }
            project.UserPermiss.DeleteObjectPermissions(CodeObjectPermissionType(trigger.TYPE), trigger.ID);
            return true;
        });
    }
    DeleteWhere(project.AlterKeys, [&](const TAlterKey& key) {
        if (key.ENTITYID != entityId) {
            return false;
        }
        project.AlterKeyItems.DeleteKeyItems(key.ID);
        return true;
    });
}

void DeleteRelationsOfEntity(TProjekt& project, int32_t entityId) {
    // Runs from the end, so that deleting position i shifts none of the positions still to be
    // visited.
    for (int i = project.Relations.Count() - 1; i >= 0; --i) {
        const TRelace& relation = *project.Relations.GetItem(i);
        if (relation.PARENTENTITYID == entityId || relation.CHILDENTITYID == entityId) {
            project.RemoveSubmodelItems(Tsubmod_item::kRelation, relation.ID);
            ForgetRelation(project, relation);
            // Comes last, because relation refers to the object freed here.
            project.Relations.DeleteAndFree(i);
        }
    }
}

void DeleteRelation(TProjekt& project, int32_t relationId) {
    MigrationReport report(project);
    MigrateAgain(project, RemoveRelation(project, relationId));
}

std::vector<int32_t> RemoveRelation(TProjekt& project, int32_t relationId) {
    const int index = project.Relations.IndexOfId(relationId);
    if (index < 0) {
        // An unknown ID yields no entities, so DeleteRelation then runs no migration check.
        return {};
    }
    const TRelace& relation = *project.Relations.GetItem(index);
    // Both IDs are copied out, as the relationship is freed before they are returned.
    const int32_t parentId = relation.PARENTENTITYID;
    const int32_t childId = relation.CHILDENTITYID;
    project.RemoveSubmodelItems(Tsubmod_item::kRelation, relationId);
    ForgetRelation(project, relation);
    project.Relations.DeleteAndFree(index);
    return {parentId, childId};
}

void DeleteFreetext(TProjekt& project, int32_t freetextId) {
    if (project.FreeTexts.IndexOfId(freetextId) >= 0) {
        project.FreeTexts.DeleteById(freetextId);
        project.RemoveSubmodelItems(Tsubmod_item::kNote, freetextId);
    }
    // Set even when no note has that ID.
    project.SetModified(true);
}

void DeleteTitleBlockItem(TProjekt& project, int32_t itemId) {
    project.Stamps.DeleteById(itemId);
    project.RemoveSubmodelItems(Tsubmod_item::kTitleBlock, itemId);
    project.SetModified(true);
}

// Relationships that migrated this alternate key fall back to the parent's primary key, for which
// ATTRIBUTEKEYID is 0. Migrating the keys again and marking the model modified are left to the
// caller.
void DetachRelationsFromAlterKey(TProjekt& project, int32_t alterKeyId) {
    for (TRelace* relation : project.Relations.Items()) {
        if (relation->KEYTYPE == TRelace::kAlternateKey && relation->ATTRIBUTEKEYID == alterKeyId) {
            relation->KEYTYPE = TRelace::kPrimaryKey;
            relation->ATTRIBUTEKEYID = 0;
        }
    }
}

}  // namespace zentaro
