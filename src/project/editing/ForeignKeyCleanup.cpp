/*
 * Cleans up attributes whose foreign keys no longer lead anywhere and derives the partiality flags
 * from the NOTNULL of foreign key columns. The two removal functions walk a snapshot of the
 * attributes, because an AttributeRemover takes attributes out of the model's list while they run.
 * The two partiality functions change relationships alone.
 */
#include <unordered_set>
#include <vector>

#include "project/editing/AttributeRemoval.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"

// Foreign keys that lost their source, and the partiality of relationships that follows their
// columns.
namespace zentaro {

void RemoveOrphanAttributes(TProjekt& project) {
    AttributeRemover remover(project);
    const std::vector<TAtribut*> attributes = AttributeSnapshot(project);
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
        TAtribut& attribute = **it;
        // The snapshot still holds pointers to attributes removed earlier in this run, so this is
        // asked before anything is read through them.
        if (remover.IsRemoved(&attribute)) {
            continue;
        }
        attribute.StoreInheritedValues();
        if (attribute.Migrated && !attribute.IsForeignKey()) {
            remover.Remove(attribute);
        }
    }
}

void RemoveForeignKeysToEntity(TProjekt& project, int32_t entityId) {
    AttributeRemover remover(project);
    const std::vector<TAtribut*> attributes = AttributeSnapshot(project);
    for (TAtribut* attribute : attributes) {
        if (remover.IsRemoved(attribute) || !attribute->IsForeignKey()) {
            continue;
        }
        // A copy, since RemoveForeignKey changes the attribute's references during the loop.
        std::vector<ForeignKeyRef> refs = attribute->ExtraForeignKeys;
        refs.push_back(attribute->PrimaryForeignKey());
        bool removedAny = false;
        for (const ForeignKeyRef& ref : refs) {
            // An attrId of 0 stands for no reference, as in an attribute without a primary one.
            if (ref.attrId != 0 && ref.entityId == entityId) {
                attribute->RemoveForeignKey(ref.attrId, ref.relationId, ref.entityId);
                removedAny = true;
            }
        }
        // An attribute that still refers to some other entity stays a foreign key and is kept.
        if (!removedAny || attribute->IsForeignKey()) {
            continue;
        }
        if (attribute->Migrated) {
            remover.Remove(*attribute);
        } else {
            // A column that was not made by migration stays in its entity as an ordinary one.
            attribute->ClearKeys();
        }
    }
}

void UpdateChildPartiality(TProjekt& project, int32_t entityId) {
    if (!project.SYNCHPARCIALITY) {
        return;
    }
    for (TRelace* relation : project.Relations.Items()) {
        if (relation->CHILDENTITYID != entityId || relation->TYPE != TRelace::kNonIdentifying) {
            continue;
        }
        // One nullable column is enough: with one NOTNULL and one nullable column PARCIALITYPARENT
        // becomes 1, and without a nullable column it becomes 0.
        bool nullable = false;
        for (const TAtribut* attribute : project.Attributes.Items()) {
            if (attribute->ENTITYID == entityId && attribute->ReferencesRelation(relation->ID) && !attribute->NOTNULL) {
                nullable = true;
                break;
            }
        }
        relation->PARCIALITYPARENT = nullable ? 1 : 0;
    }
}

void UpdateRelationPartiality(TProjekt& project) {
    // Gathers the relationship IDs of nullable columns first, so the attributes are walked once
    // and not again for each relationship. Unlike UpdateChildPartiality, this sets
    // PARCIALITYCHILD, for relationships of every type and whatever SYNCHPARCIALITY says.
    std::unordered_set<int32_t> nullable;
    for (const TAtribut* attribute : project.Attributes.Items()) {
        if (attribute->NOTNULL) {
            continue;
        }
        nullable.insert(attribute->RELATIONFKID);
        for (const ForeignKeyRef& ref : attribute->ExtraForeignKeys) {
            nullable.insert(ref.relationId);
        }
    }
    for (TRelace* relation : project.Relations.Items()) {
        relation->PARCIALITYCHILD = nullable.contains(relation->ID) ? 1 : 0;
    }
}

}  // namespace zentaro
