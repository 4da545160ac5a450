#include <utility>

#include "model/automation/CallContext.h"
#include "project/projekt/TProjekt.h"
#include "reveng/schema/TSchema.h"

// The script members of "Schema".
namespace zentaro {

namespace {

using Named = std::pair<const char*, SchemaList>;

constexpr Named kAddMembers[] = {
    {"AddDictType", SchemaList::DictTypes},
    {"AddTable", SchemaList::Tables},
    {"AddColumn", SchemaList::Columns},
    {"AddPrimaryKey", SchemaList::PrimaryKeys},
    {"AddForeignKey", SchemaList::ForeignKeys},
    {"AddUniqueConstraint", SchemaList::UniqueConstraints},
    {"AddIndex", SchemaList::Indexes},
    {"AddColumnCheckConstraint", SchemaList::ColumnCheckConstraints},
    {"AddCheckConstraint", SchemaList::CheckConstraints},
    {"AddProcedure", SchemaList::Procedures},
    {"AddView", SchemaList::Views},
    {"AddTrigger", SchemaList::Triggers},
    {"AddTextObject", SchemaList::TextObjects},
    {"AddUser", SchemaList::Users},
    {"AddRole", SchemaList::Roles},
    {"AddRoleToUser", SchemaList::RoleToUsers},
    {"AddUserPermission", SchemaList::UserPermissions},
    {"AddRolePermission", SchemaList::RolePermissions},
};

// Role-to-user links and text objects have none.
constexpr Named kGetMembers[] = {
    {"GetDictType", SchemaList::DictTypes},
    {"GetTable", SchemaList::Tables},
    {"GetColumn", SchemaList::Columns},
    {"GetPrimaryKey", SchemaList::PrimaryKeys},
    {"GetForeignKey", SchemaList::ForeignKeys},
    {"GetUniqueConstraint", SchemaList::UniqueConstraints},
    {"GetColumnCheckConstraint", SchemaList::ColumnCheckConstraints},
    {"GetCheckConstraint", SchemaList::CheckConstraints},
    {"GetProcedure", SchemaList::Procedures},
    {"GetView", SchemaList::Views},
    {"GetTrigger", SchemaList::Triggers},
    {"GetIndex", SchemaList::Indexes},
    {"GetUserPermission", SchemaList::UserPermissions},
    {"GetRolePermission", SchemaList::RolePermissions},
    {"GetUser", SchemaList::Users},
    {"GetRole", SchemaList::Roles},
};

struct IndexedMembers {
    const char* count;
    const char* item;
    SchemaList list;
};

constexpr IndexedMembers kIndexedMembers[] = {
    {"CountTables", "Tables", SchemaList::Tables},
    {"CountColumns", "Columns", SchemaList::Columns},
    {"CountPrimaryKeys", "PrimaryKeys", SchemaList::PrimaryKeys},
};

void AddStringProperty(MemberTableBuilder<TSchema>& b, const char* name, std::string TSchema::*member) {
    b.AddProperty(
        name, ZNST_STRING, [member](TSchema& s, CallContext& ctx) { s.*member = ctx.ArgAsString(1); },
        [member](TSchema& s, CallContext& ctx) { ctx.ReturnString(s.*member); });
}

void AddBoolProperty(MemberTableBuilder<TSchema>& b, const char* name, bool TSchema::*member) {
    b.AddProperty(
        name, ZNST_BOOL, [member](TSchema& s, CallContext& ctx) { s.*member = ctx.ArgAsBool(1); },
        [member](TSchema& s, CallContext& ctx) { ctx.ReturnBool(s.*member); });
}

}  // namespace

const MemberTable& TSchema::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TSchema>(&TZNAO::ClassMembers(), [](MemberTableBuilder<TSchema>& b) {
            for (const auto& member : kAddMembers) {
                const auto list = member.second;
                b.AddFunctionAnyArgs(member.first,
                                     [list](TSchema& s, CallContext& ctx) { ctx.ReturnObject(&s.AddRecord(list)); });
            }
            for (const auto& member : kGetMembers) {
                const auto list = member.second;
                b.AddFunction(member.first, {ZNST_STRING}, [list](TSchema& s, CallContext& ctx) {
                    if (const TReTable* record = s.List(list).FindById(ctx.ArgAsString(1))) {
                        ctx.ReturnObject(record);
                    }
                });
            }
            b.AddProcedureAnyArgs("Run", [](TSchema& s, CallContext&) { s.Run(); });
            b.AddProcedureAnyArgs("Clear", [](TSchema& s, CallContext&) { s.Clear(); });
            b.AddProcedureAnyArgs("ClearTables", [](TSchema& s, CallContext&) { s.ClearTables(); });
            AddStringProperty(b, "Terminator", &TSchema::Terminator);
            b.AddProperty(
                "DatabaseId", ZNST_INT, [](TSchema& s, CallContext& ctx) { s.DatabaseId = ctx.ArgAsInt(1); },
                [](TSchema& s, CallContext& ctx) { ctx.ReturnInt(s.DatabaseId); });
            AddBoolProperty(b, "UniqueAsAlterKey", &TSchema::UniqueAsAlterKey);
            for (const IndexedMembers& m : kIndexedMembers) {
                const SchemaList list = m.list;
                b.AddReadOnlyProperty(m.count, ZNST_INT,
                                      [list](TSchema& s, CallContext& ctx) { ctx.ReturnInt(s.List(list).Count()); });
                b.AddFunction(m.item, {ZNST_INT}, [list](TSchema& s, CallContext& ctx) {
                    const int32_t index = ctx.ArgAsInt(1);
                    const TWrkList& records = s.List(list);
                    if (index < 0 || index >= records.Count()) {
                        throw IndexOutOfRangeError(index, records.Count());
                    }
                    ctx.ReturnObject(&records.At(index));
                });
            }
            b.AddFunction("GetDataTypeIdByName", {ZNST_STRING}, [](TSchema& s, CallContext& ctx) {
                ctx.ReturnInt(s.GetDataTypeIdByName(ctx.ArgAsString(1)));
            });
            AddStringProperty(b, "BeforeScript", &TSchema::BeforeScript);
            AddStringProperty(b, "AfterScript", &TSchema::AfterScript);
            AddBoolProperty(b, "CaseSensitive", &TSchema::CaseSensitive);
            b.AddReadOnlyProperty("Model", ZNST_DISP,
                                  [](TSchema& s, CallContext& ctx) { ctx.ReturnObject(s.Model()); });
            AddBoolProperty(b, "AutoLayout", &TSchema::AutoLayout);
        });
    return table;
}

}  // namespace zentaro
