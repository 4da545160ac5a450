/*
 * Describes the user, role, membership and permission records: which script property stands for
 * which field, and under what name it is dumped. Each Table() builds its description on the first
 * call and returns that same object afterwards. The descriptions extend TReTable::BaseTable(), the
 * two permission ones through TSchemaPermiss::Table(). The helpers let users and roles share one
 * set of C++ fields under different script names.
 */
#include "reveng/schema/SchemaSecurityRecords.h"
#include "reveng/schema/RecordTable.h"

#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

// Three names of a user or a role under the script names of its kind ("UserCatalog",
// "UserSchema", "UserName") and the dump names in capitals.
template <class T, class C>
void KindNames(RecordTableBuilder<T>& t, const std::string& kind, std::string C::*catalog, std::string C::*schema,
               std::string C::*name) {
    const std::string upper = cp1250::UpperAscii(kind);
    t.Field(kind + "Catalog", catalog, kRefused, upper + "CATALOG");
    t.Field(kind + "Schema", schema, kRefused, upper + "SCHEMA");
    t.Field(kind + "Name", name, kRefused, upper + "NAME");
}

// Builds for TSchemaPrincipal rather than the subclass, since the fields live there; only names
// and kind tell users from roles.
RecordTable PrincipalTable(RecordNames names, const std::string& kind) {
    using T = TSchemaPrincipal;
    // The lambda holds kind by reference, and the callers pass a literal that becomes a temporary
    // string, so it may run only during Build and must not be stored.
    return RecordTable::Build<T>(&TReTable::BaseTable(), std::move(names), [&kind](RecordTableBuilder<T>& t) {
        KindNames(t, kind, &T::Catalog, &T::Schema, &T::Name);
        t.Field("Generate", &T::Generate, kRefused, "GENERATE");
        const std::string upper = cp1250::UpperAscii(kind);
        // These must match the dump names given to Field: for "Role" they are ROLECATALOG,
        // ROLESCHEMA and ROLENAME. DESCRIPTION comes from the base table.
        t.DumpOrder({upper + "CATALOG", upper + "SCHEMA", upper + "NAME", "DESCRIPTION", "GENERATE"});
    });
}

RecordTable PermissionTable(RecordNames names, const std::string& ownerKind) {
    using T = TSchemaPermiss;
    // T::Table() brings in the object names and the rights. Calling it here also completes that
    // static first, so it outlives the table built on it.
    return RecordTable::Build<T>(&T::Table(), std::move(names), [&ownerKind](RecordTableBuilder<T>& t) {
        KindNames(t, ownerKind, &T::OwnerCatalog, &T::OwnerSchema, &T::OwnerName);
    });
}

}  // namespace

const RecordTable& TSchemaUsers::Table() {
    static const RecordTable table = PrincipalTable({"TSchemaUsers", "USER", "ISchemaUser"}, "User");
    return table;
}

const RecordTable& TSchemaRoles::Table() {
    static const RecordTable table = PrincipalTable({"TSchemaRoles", "ROLE", "ISchemaRole"}, "Role");
    return table;
}

const RecordTable& TSchemaRoleToUser::Table() {
    using T = TSchemaRoleToUser;
    static const RecordTable table = RecordTable::Build<T>(
        &BaseTable(), {"TSchemaRoleToUser", "ROLETOUSER", "ISchemaRoleUser"}, [](RecordTableBuilder<T>& t) {
            KindNames(t, "Role", &T::RoleCatalog, &T::RoleSchema, &T::RoleName);
            KindNames(t, "User", &T::UserCatalog, &T::UserSchema, &T::UserName);
        });
    return table;
}

const RecordTable& TSchemaPermiss::Table() {
    using T = TSchemaPermiss;
    static const RecordTable table =
        RecordTable::Build<T>(&BaseTable(), {"TSchemaPermiss", "", ""}, [](RecordTableBuilder<T>& t) {
            t.Field("ObjectCatalog", &T::ObjectCatalog, kRefused, "OBJECTCATALOG");
            t.Field("ObjectSchema", &T::ObjectSchema, kRefused, "OBJECTSCHEMA");
            t.Field("ObjectName", &T::ObjectName, kRefused, "OBJECTNAME");
            t.Field("ObjectType", &T::ObjectType, kRefused, "OBJECTTYPE");
            t.Field("Execute", &T::Execute, kRefused, "EXECUTE");
            t.Field("Insert", &T::Insert, kRefused, "INSERT");
            t.Field("Update", &T::Update, kRefused, "UPDATE");
            t.Field("Select", &T::Select, kRefused, "SELECT");
            t.Field("DRI", &T::DRI, kRefused, "DRI");
            t.Field("Delete", &T::Delete, kRefused, "DELETE");
            // The dump order is independent of the Field calls: DELETE leads the rights here
            // although it is registered last.
            t.DumpOrder({"OBJECTCATALOG", "OBJECTSCHEMA", "OBJECTNAME", "OBJECTTYPE", "DELETE", "EXECUTE", "INSERT",
                         "SELECT", "UPDATE", "DRI"});
        });
    return table;
}

const RecordTable& TSchemaUserPermiss::Table() {
    static const RecordTable table =
        PermissionTable({"TSchemaUserPermiss", "USERPERMISS", "ISchemaUserPermission"}, "User");
    return table;
}

const RecordTable& TSchemaRolePermiss::Table() {
    static const RecordTable table =
        PermissionTable({"TSchemaRolePermiss", "ROLEPERMISS", "ISchemaRolePermission"}, "Role");
    return table;
}

}  // namespace zentaro
