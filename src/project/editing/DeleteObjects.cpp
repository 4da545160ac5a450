#include <algorithm>
#include <unordered_set>
#include <vector>

#include "model/lists/ListScan.h"
#include "project/editing/AttributeRemoval.h"
#include "project/editing/CodeObjectEditing.h"
#include "project/editing/MigrationReport.h"
#include "project/projekt/TProjekt.h"

// Deleting entities, relationships, notes and title-block placements with what belongs to them.
namespace zentaro {

void TProjekt::DeleteEntity(int32_t entityId) {
    MigrationReport report(*this);
    std::vector<int32_t> children;
    for (const TRelace* relation : Relations.Items()) {
        const int32_t child = relation->CHILDENTITYID;
        if (relation->PARENTENTITYID == entityId && child != entityId &&
            std::find(children.begin(), children.end(), child) == children.end()) {
            children.push_back(child);
        }
    }
    Entities.DeleteById(entityId);
    DeleteEntityParts(entityId, true);
    DeleteRelationsOfEntity(entityId);
    RemoveForeignKeysToEntity(entityId);
    RemoveSubmodelItems(Tsubmod_item::kEntity, entityId);
    for (int32_t child : children) {
        CheckAttributes(child, true, true);
    }
    SetModified(true);
}

void TProjekt::DeleteEntityParts(int32_t entityId, bool all) {
    std::unordered_set<const TAtribut*> attributes;
    for (const TAtribut* attribute : Attributes.Items()) {
        if (attribute->ENTITYID == entityId) {
            attributes.insert(attribute);
        }
    }
    ForgetAttributes(*this, attributes);
    Attributes.DeleteEntityAttributes(entityId);
    if (all) {
        UserPermiss.DeleteEntityPermissions(entityId);
    }
    DeleteWhere(Indexes, [&](const TIndex& index) {
        if (index.ENTITYID != entityId) {
            return false;
        }
        IndexItems.DeleteIndexItems(index.ID);
        return true;
    });
    if (all) {
        DeleteWhere(ModelTemplates,
                    [entityId](const TTemplate& t) { return t.LEVEL == TTemplate::kEntity && t.IDPARENT == entityId; });
        // With their permissions: a later trigger given the same ID must not inherit them.
        DeleteWhere(Triggers, [&](const TTrigger& trigger) {
            if (!trigger.IsTriggerOf(entityId)) {
                return false;
            }
            UserPermiss.DeleteObjectPermissions(CodeObjectPermissionType(trigger.TYPE), trigger.ID);
            return true;
        });
    }
    DeleteWhere(AlterKeys, [&](const TAlterKey& key) {
        if (key.ENTITYID != entityId) {
            return false;
        }
        AlterKeyItems.DeleteKeyItems(key.ID);
        return true;
    });
}

void TProjekt::DeleteRelationsOfEntity(int32_t entityId) {
    for (int i = Relations.Count() - 1; i >= 0; --i) {
        const TRelace& relation = *Relations.GetItem(i);
        if (relation.PARENTENTITYID == entityId || relation.CHILDENTITYID == entityId) {
            RemoveSubmodelItems(Tsubmod_item::kRelation, relation.ID);
            ForgetRelation(*this, relation);
            Relations.DeleteAndFree(i);
        }
    }
}

void TProjekt::DeleteRelation(int32_t relationId) {
    MigrationReport report(*this);
    const int index = Relations.IndexOfId(relationId);
    if (index >= 0) {
        const TRelace& relation = *Relations.GetItem(index);
        const int32_t parentId = relation.PARENTENTITYID;
        const int32_t childId = relation.CHILDENTITYID;
        RemoveSubmodelItems(Tsubmod_item::kRelation, relationId);
        ForgetRelation(*this, relation);
        Relations.DeleteAndFree(index);
        CheckAttributes(parentId, true, true);
        CheckAttributes(childId, true, true);
    }
    SetModified(true);
}

void TProjekt::DeleteFreetext(int32_t freetextId) {
    if (FreeTexts.IndexOfId(freetextId) >= 0) {
        FreeTexts.DeleteById(freetextId);
        RemoveSubmodelItems(Tsubmod_item::kNote, freetextId);
    }
    SetModified(true);
}

void TProjekt::DeleteTitleBlockItem(int32_t itemId) {
    Stamps.DeleteById(itemId);
    RemoveSubmodelItems(Tsubmod_item::kTitleBlock, itemId);
    SetModified(true);
}

}  // namespace zentaro
