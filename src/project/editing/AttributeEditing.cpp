#include <algorithm>

#include "project/editing/AttributeRemoval.h"
#include "project/editing/MigrationReport.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"

// Deleting an attribute and copying one into another entity, as the diagram and the editors do.
namespace zentaro {

void DeleteAttribute(TProjekt& project, TAtribut& attribute) {
    const int index = project.Attributes.IndexOf(&attribute);
    if (index < 0) {
        return;
    }
    MigrationReport report(project);
    const int32_t entityId = attribute.ENTITYID;
    DiscardAttribute(project, index);
    CheckAttributes(project, entityId, true, false);
    RemoveOrphanAttributes(project);
    project.SetModified(true);
}

TAtribut* CopyAttributeToEntity(TProjekt& project, TAtribut& attribute, bool move, int32_t targetEntityId) {
    MigrationReport report(project);
    const bool sourceIsForeignKey = attribute.IsForeignKey();
    std::unique_ptr<TAtribut> copy = project.Attributes.NewTypedItem();
    const int32_t id = copy->ID;
    copy->Assign(attribute);
    copy->ID = id;
    copy->GUID = project.GetGuidGenerator().NewGuid();
    copy->ENTITYID = targetEntityId;
    // Appended to the list, so last among the target's attributes by its order number too.
    copy->Ordinal = 0;
    for (const TAtribut* other : project.Attributes.Items()) {
        if (other->ENTITYID == targetEntityId) {
            copy->Ordinal = std::max(copy->Ordinal, other->Ordinal + 1);
        }
    }
    copy->ClearKeys();
    copy->Migrated = false;
    TAtribut* added = copy.get();
    project.Attributes.Add(copy.release());
    // A forced primary key stays one, so the target's key grew and its children need it.
    if (added->PK) {
        CheckAttributes(project, targetEntityId, true, false);
    }
    if (move && !sourceIsForeignKey) {
        DeleteAttribute(project, attribute);
    }
    project.SetModified(true);
    return added;
}

}  // namespace zentaro
