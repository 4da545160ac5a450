/*
 * Turns the catalogue's roles and grants into the model's roles, users, memberships and
 * permissions. Roles are added first, then each privilege row is either counted as left out,
 * recorded as a membership or merged into the permission of its object and grantee. Objects are
 * looked up by name in the model, so tables, views and procedures must have been converted before
 * and their names must still be unquoted. The counts of rows left out go to the log at the end.
 */
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "model/objects/TUserRoleUser.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/interbase/InterbaseRows.h"
#include "reveng/engines/interbase/TRevInterb.h"

namespace zentaro::interbase {

namespace {

// These codes classify the grantee in userType; the role code also appears in objectType, when the
// thing granted is a role.
constexpr int32_t kGranteeUser = 8;
constexpr int32_t kGranteeRole = 13;

// Finds the role or adds it, so a grant naming a role that has no row in Roles still gets a valid
// id.
TUserRole& RoleNamed(TProjekt& model, const std::string& name) {
    if (TUserRole* role = model.UserRoles.FindByName(name)) {
        return *role;
    }
    TUserRole& role = *model.UserRoles.AddNew();
    role.NAME = name;
    role.USERROLENAME = name;
    role.GENERATE = true;
    return role;
}

// Users enter the model here through the first grant or membership that names them; later rows
// find the same object again.
TUser& UserNamed(TProjekt& model, const std::string& name) {
    if (TUser* user = model.Users.FindByName(name)) {
        return *user;
    }
    TUser& user = *model.Users.AddNew();
    user.NAME = name;
    user.USERNAME = name;
    user.GENERATE = true;
    return user;
}

// The catalogue has one row per privilege, the model one record per object and grantee. Rows S and
// U for one user on one table thus end as a single record with two flags set. Both type codes
// belong to the key, so a user and a role with equal ids stay apart.
TUserPermiss& PermissionOf(TProjekt& model, int32_t objectId, uint8_t objectType, int32_t ownerId, uint8_t ownerType) {
    for (TUserPermiss* permission : model.UserPermiss.Items()) {
        if (permission->OBJECTID == objectId && permission->OBJECTTYPE == objectType &&
            permission->OWNERID == ownerId && permission->OWNERTYPE == ownerType) {
            return *permission;
        }
    }
    TUserPermiss& permission = *model.UserPermiss.AddNew();
    permission.OBJECTID = objectId;
    permission.OBJECTTYPE = objectType;
    permission.OWNERID = ownerId;
    permission.OWNERTYPE = ownerType;
    return permission;
}

// Flags are only ever switched on, so the order of the rows does not matter. A procedure accepts X
// alone, and letters without a case here are ignored.
void Grant(TUserPermiss& permission, char privilege) {
    if (permission.OBJECTTYPE == TUserPermiss::kObjectProcedure) {
        if (privilege == 'X') {
            permission.SetExecute(true);
        }
        return;
    }
    switch (privilege) {
        case 'S':
            permission.SetSelect(true);
            break;
        case 'I':
            permission.SetInsert(true);
            break;
        case 'U':
            permission.SetUpdate(true);
            break;
        case 'D':
            permission.SetDelete(true);
            break;
        case 'R':
            permission.SetDRI(true);
            break;
        default:
            break;
    }
}

}  // namespace

void tRevInterb::ConvertPermissions() {
    // This loop adds without searching and so must come before the grants, where RoleNamed would
    // otherwise create the same roles first.
    for (const Role* role : Rows<Role>(Roles)) {
        TUserRole& added = *Model->UserRoles.AddNew();
        added.NAME = role->roleName;
        added.USERROLENAME = role->roleName;
        added.GENERATE = true;
    }
    // An owner's rights on his own objects come with them; PUBLIC is no user of the model.
    int own = 0;
    int toPublic = 0;
    int ofColumns = 0;
    for (const UserPrivilege* row : Rows<UserPrivilege>(UserPrivileges)) {
        // Each skipped row raises one counter only: a column right is counted as such even when
        // its grantee is the owner or PUBLIC.
        if (!IsBlank(row->fieldName)) {
            ++ofColumns;
            continue;
        }
        // Ownership is recognised by grantor and grantee being the same user.
        if (row->userType == kGranteeUser && SameTextTrim(row->user, row->grantor)) {
            ++own;
            continue;
        }
        if (row->userType == kGranteeUser && SameTextTrim(row->user, "PUBLIC")) {
            ++toPublic;
            continue;
        }
        // In a membership row relationName holds the role and user its member.
        if (row->privilege == "M" && row->userType == kGranteeUser && row->objectType == kGranteeRole) {
            TUserRoleUser& member = *Model->UserRoleUsers.AddNew();
            member.ROLEID = RoleNamed(*Model, row->relationName).ID;
            member.USERID = UserNamed(*Model, row->user).ID;
        }
        // Grantees of other kinds, such as triggers or views, are passed over without being
        // counted.
        if (row->userType != kGranteeUser && row->userType != kGranteeRole) {
            continue;
        }
        // The first match wins, in the order table, procedure, view. The last two share the
        // Triggers list and are told apart by their type.
        const TBase* object = Model->Entities.FindByName(row->relationName);
        uint8_t objectType = TUserPermiss::kObjectEntity;
        if (object == nullptr) {
            object = Model->Triggers.FindByNameAndType(row->relationName, TTrigger::kProcedure);
            objectType = TUserPermiss::kObjectProcedure;
        }
        if (object == nullptr) {
            object = Model->Triggers.FindByNameAndType(row->relationName, TTrigger::kView);
            objectType = TUserPermiss::kObjectView;
        }
        if (object == nullptr) {
            continue;
        }
        // Grantees of rights on what the model holds only.
        const bool user = row->userType == kGranteeUser;
        const int32_t ownerId = user ? UserNamed(*Model, row->user).ID : RoleNamed(*Model, row->user).ID;
        const uint8_t ownerType = user ? TUserPermiss::kOwnerUser : TUserPermiss::kOwnerRole;
        TUserPermiss& permission = PermissionOf(*Model, object->ID, objectType, ownerId, ownerType);
        permission.NAME = object->NAME;
        if (!row->privilege.empty()) {
            Grant(permission, row->privilege[0]);
        }
    }
    if (own > 0) {
        Log(Format("Owners' own rights left out: %d", own));
    }
    if (toPublic > 0) {
        Log(Format("Grants to PUBLIC left out: %d", toPublic));
    }
    if (ofColumns > 0) {
        Log(Format("Column rights left out: %d", ofColumns));
    }
}

}  // namespace zentaro::interbase
