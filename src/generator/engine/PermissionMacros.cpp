#include "generator/engine/MacroDispatcher.h"
#include "generator/engine/Tgenerator.h"
#include "project/projekt/TProjekt.h"

// The rights of the current role or user on the current table, procedure or view.
namespace zentaro {

std::string MacroDispatcher::Permission(const MacroArgs& args, int32_t objectId, int objectType, int ownerType) {
    const GenerationContext& c = g_.Context();
    const int32_t ownerId = ownerType == TUserPermiss::kOwnerRole ? c.role.Id() : c.user.Id();
    const TUserPermiss* permission = g_.Model().UserPermiss.FindPermission(objectId, ownerId, objectType, ownerType);
    if (permission == nullptr) {
        return {};
    }
    g_.Variables().SetPermissionFlags(*permission);
    return Text(args, 0);
}

std::string MacroDispatcher::PermissTableRole(const MacroArgs& args) {
    return Permission(args, g_.Context().table.Id(), TUserPermiss::kObjectEntity, TUserPermiss::kOwnerRole);
}

std::string MacroDispatcher::PermissTableUser(const MacroArgs& args) {
    return Permission(args, g_.Context().table.Id(), TUserPermiss::kObjectEntity, TUserPermiss::kOwnerUser);
}

std::string MacroDispatcher::PermissProcedureRole(const MacroArgs& args) {
    return Permission(args, g_.Context().textItemId, TUserPermiss::kObjectProcedure, TUserPermiss::kOwnerRole);
}

std::string MacroDispatcher::PermissProcedureUser(const MacroArgs& args) {
    return Permission(args, g_.Context().textItemId, TUserPermiss::kObjectProcedure, TUserPermiss::kOwnerUser);
}

std::string MacroDispatcher::PermissViewRole(const MacroArgs& args) {
    return Permission(args, g_.Context().textItemId, TUserPermiss::kObjectView, TUserPermiss::kOwnerRole);
}

std::string MacroDispatcher::PermissViewUser(const MacroArgs& args) {
    return Permission(args, g_.Context().textItemId, TUserPermiss::kObjectView, TUserPermiss::kOwnerUser);
}

std::string MacroDispatcher::UserRoleUser(const MacroArgs& args) {
    const GenerationContext& c = g_.Context();
    const bool member = g_.Model().UserRoleUsers.FindMembership(c.user.Id(), c.role.Id()) != nullptr;
    g_.Variables().values.LUSERROLEUSER = member;
    return member ? Text(args, 0) : std::string();
}

}  // namespace zentaro
