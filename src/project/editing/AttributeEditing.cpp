#include "project/editing/AttributeRemoval.h"
#include "project/editing/MigrationReport.h"
#include "project/projekt/TProjekt.h"

// Deleting an attribute and copying one into another entity, as the diagram and the editors do.
namespace zentaro {

void TProjekt::DeleteAttribute(TAtribut& attribute) {
    const int index = Attributes.IndexOf(&attribute);
    if (index < 0) {
        return;
    }
    MigrationReport report(*this);
    const int32_t entityId = attribute.ENTITYID;
    DiscardAttribute(*this, index);
    CheckAttributes(entityId, true, false);
    RemoveOrphanAttributes();
    SetModified(true);
}

TAtribut* TProjekt::CopyAttributeToEntity(TAtribut& attribute, bool move, int32_t targetEntityId) {
    MigrationReport report(*this);
    const bool sourceIsForeignKey = attribute.IsForeignKey();
    std::unique_ptr<TAtribut> copy = Attributes.NewTypedItem();
    const int32_t id = copy->ID;
    copy->Assign(attribute);
    copy->ID = id;
    copy->GUID = GetGuidGenerator().NewGuid();
    copy->ENTITYID = targetEntityId;
    copy->ClearKeys();
    copy->Migrated = false;
    TAtribut* added = copy.get();
    Attributes.Add(copy.release());
    // A forced primary key stays one, so the target's key grew and its children need it.
    if (added->PK) {
        CheckAttributes(targetEntityId, true, false);
    }
    if (move && !sourceIsForeignKey) {
        DeleteAttribute(attribute);
    }
    SetModified(true);
    return added;
}

}  // namespace zentaro
