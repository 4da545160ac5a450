/*
 * Deletes a trigger, procedure or view together with its permissions, which are filed under a type
 * of their own.
 */
#include "project/editing/CodeObjectEditing.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

uint8_t CodeObjectPermissionType(uint8_t codeObjectType) {
    switch (codeObjectType) {
        case TTrigger::kProcedure:
            return TUserPermiss::kObjectProcedure;
        case TTrigger::kView:
            return TUserPermiss::kObjectView;
        default:
            return TUserPermiss::kObjectTrigger;
    }
}

void DeleteCodeObject(TProjekt& model, const TTrigger& codeObject) {
    const int32_t id = codeObject.ID;
    // Permissions go first, while codeObject can still be read: DeleteById may free it.
    model.UserPermiss.DeleteObjectPermissions(CodeObjectPermissionType(codeObject.TYPE), id);
    model.Triggers.DeleteById(id);
    model.SetModified(true);
}

}  // namespace zentaro
