#pragma once

#include <cstdint>
#include <string>

#include "reveng/schema/TReTable.h"

// The schema records of database users, roles, memberships and permissions.
namespace zentaro {

// A user or a role: its three names and whether the model generates it. The script sees the
// names under its kind ("UserCatalog" ... or "RoleCatalog" ...).
class TSchemaPrincipal : public TReTable {
public:
    std::string Catalog;
    std::string Schema;
    std::string Name;
    bool Generate = true;
};

class TSchemaUsers : public TSchemaPrincipal {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }
};

class TSchemaRoles : public TSchemaPrincipal {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }
};

// Membership of a user in a role.
class TSchemaRoleToUser : public TReTable {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }

    std::string RoleCatalog;
    std::string RoleSchema;
    std::string RoleName;
    std::string UserCatalog;
    std::string UserSchema;
    std::string UserName;
};

// The rights of an owner (a user or a role, by the subclass) on a table, procedure or view.
class TSchemaPermiss : public TReTable {
public:
    // Never created by itself; the subclasses build on its table.
    static const RecordTable& Table();

    std::string OwnerCatalog;
    std::string OwnerSchema;
    std::string OwnerName;
    std::string ObjectCatalog;
    std::string ObjectSchema;
    std::string ObjectName;
    int32_t ObjectType = 0;  // 0 table, 1 procedure, 3 view; others are ignored
    bool Execute = false;
    bool Insert = false;
    bool Update = false;
    bool Select = false;
    bool DRI = false;
    bool Delete = false;
};

class TSchemaUserPermiss : public TSchemaPermiss {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }
};

class TSchemaRolePermiss : public TSchemaPermiss {
public:
    static const RecordTable& Table();
    const RecordTable& GetRecordTable() const override { return Table(); }
};

}  // namespace zentaro
