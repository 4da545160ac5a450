/*
 * Converts the schema's users, roles, memberships and permissions into project objects. Users and
 * roles come first and are entered in maps by catalog, schema and name, through which the later
 * records find their owners. ApplyPermission then looks up the object in the tables, procedures
 * and views already converted, so those have to be in place before ConvertSecurity runs. Records
 * whose owner or object is not found are passed over without an error.
 */
#include "model/objects/TEntita.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "model/objects/TUserRoleUser.h"
#include "project/projekt/TProjekt.h"
#include "reveng/schema/RVErrors.h"
#include "reveng/schema/SchemaConversion.h"

namespace zentaro {

// Users, roles, role members and permissions.
void SchemaConversion::ConvertSecurity() {
    for (const auto* record : Records<TSchemaUsers>(SchemaList::Users)) {
        TUser& user = *project_.Users.AddNew();
        user.NAME = record->Name;
        user.USERNAME = record->Name;
        user.GENERATE = record->Generate;
        user.DESCRIPTION = record->Description;
        // The map feeds the membership and permission loops below. If two records share a key both
        // users are created, but emplace keeps the first, so later links go to that one.
        users_.emplace(TableKey(record->Catalog, record->Schema, record->Name), &user);
    }
    for (const auto* record : Records<TSchemaRoles>(SchemaList::Roles)) {
        TUserRole& role = *project_.UserRoles.AddNew();
        role.NAME = record->Name;
        role.USERROLENAME = record->Name;
        role.GENERATE = record->Generate;
        role.DESCRIPTION = record->Description;
        roles_.emplace(TableKey(record->Catalog, record->Schema, record->Name), &role);
    }
    for (const auto* record : Records<TSchemaRoleToUser>(SchemaList::RoleToUsers)) {
        const auto user = users_.find(TableKey(record->UserCatalog, record->UserSchema, record->UserName));
        const auto role = roles_.find(TableKey(record->RoleCatalog, record->RoleSchema, record->RoleName));
        if (user == users_.end() || role == roles_.end()) {
            continue;
        }
        // A repeated user and role pair is an error here, and nothing in this method catches it,
        // so the conversion of security stops at that point.
        if (project_.UserRoleUsers.FindMembership(user->second->ID, role->second->ID) != nullptr) {
            throw DuplicateRoleUserLinkError(schema_);
        }
        TUserRoleUser& membership = *project_.UserRoleUsers.AddNew();
        membership.USERID = user->second->ID;
        membership.ROLEID = role->second->ID;
    }
    for (const auto* record : Records<TSchemaUserPermiss>(SchemaList::UserPermissions)) {
        const auto user = users_.find(TableKey(record->OwnerCatalog, record->OwnerSchema, record->OwnerName));
        if (user != users_.end()) {
            // Not wrapped in a try as the role loop is: a duplicate permission of a user leaves
            // this method as an exception.
            ApplyPermission(*record, user->second->ID, TUserPermiss::kOwnerUser);
        }
    }
    for (const auto* record : Records<TSchemaRolePermiss>(SchemaList::RolePermissions)) {
        const auto role = roles_.find(TableKey(record->OwnerCatalog, record->OwnerSchema, record->OwnerName));
        if (role == roles_.end()) {
            continue;
        }
        try {
            ApplyPermission(*record, role->second->ID, TUserPermiss::kOwnerRole);
        } catch (const ERVError&) {
            // Logged when made; a role's duplicate permission is dropped.
        }
    }
}

// Adds one permission for a user or a role; ownerType tells which of the two ownerId belongs to.
void SchemaConversion::ApplyPermission(const TSchemaPermiss& record, int32_t ownerId, uint8_t ownerType) {
    int32_t objectId = 0;
    uint8_t objectType;
    PermissionObject kind;
    // The record's codes are 0 for a table, 1 for a procedure and 3 for a view. Any other code
    // adds nothing.
    switch (record.ObjectType) {
        case 0: {
            const std::vector<size_t>& tables =
                TablesOf(TableKey(record.ObjectCatalog, record.ObjectSchema, record.ObjectName));
            // Several tables may share the key; the permission goes to the first.
            if (!tables.empty()) {
                objectId = tables_[tables.front()].entity->ID;
            }
            objectType = TUserPermiss::kObjectEntity;
            kind = PermissionObject::Entity;
            break;
        }
        case 1: {
            // Procedures and views are looked up by name alone; the record's catalog and schema
            // play no part, unlike for tables.
            const auto found = procedures_.find(Key(record.ObjectName));
            objectId = found == procedures_.end() ? 0 : found->second->ID;
            objectType = TUserPermiss::kObjectProcedure;
            kind = PermissionObject::Procedure;
            break;
        }
        case 3: {
            const auto found = views_.find(Key(record.ObjectName));
            objectId = found == views_.end() ? 0 : found->second->ID;
            objectType = TUserPermiss::kObjectView;
            kind = PermissionObject::View;
            break;
        }
        default:
            return;
    }
    // An ID of 0 marks an object that was not found.
    if (objectId == 0) {
        return;
    }
    // Both types are part of the search because IDs alone are ambiguous: user 5 and role 5 may
    // each hold a permission on the same table.
    if (project_.UserPermiss.FindPermission(objectId, ownerId, objectType, ownerType) != nullptr) {
        throw PermissionExistsError(schema_, kind);
    }
    TUserPermiss& permission = *project_.UserPermiss.AddNew();
    permission.OBJECTID = objectId;
    permission.OWNERID = ownerId;
    permission.OBJECTTYPE = objectType;
    permission.OWNERTYPE = ownerType;
    // Rights that do not fit the kind of object are cleared. A procedure's record with both Select
    // and Execute set keeps only Execute, and a view loses DRI.
    const bool table = kind == PermissionObject::Entity;
    const bool view = kind == PermissionObject::View;
    permission.SetSelect((table || view) && record.Select);
    permission.SetInsert((table || view) && record.Insert);
    permission.SetUpdate((table || view) && record.Update);
    permission.SetDelete((table || view) && record.Delete);
    permission.SetDRI(table && record.DRI);
    permission.SetExecute(kind == PermissionObject::Procedure && record.Execute);
}

}  // namespace zentaro
