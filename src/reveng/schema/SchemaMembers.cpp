/*
 * Builds the table of members through which scripts fill, read and run a schema. The plain Add
 * members each create one record, AddFilled creates one and writes named properties in the same
 * call, and DefineFill with AddValues splits that work so that property names are given once and
 * looked up once for many records. Layouts live in the schema's FillLayouts and are addressed by
 * position, so DefineFill has to come before the AddValues calls that use its number. Failures in
 * these calls reach the script as ZNAO_Exception, after the record being written has been removed.
 */
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "model/automation/CallContext.h"
#include "model/automation/ZNAO_Exception.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "project/projekt/TProjekt.h"
#include "reveng/schema/TSchema.h"

// The script members of "Schema".
namespace zentaro {

namespace {

using Named = std::pair<const char*, SchemaList>;

// Serves two purposes: each row becomes a script member of its own, and AddMemberNamed searches
// the same rows for AddFilled and DefineFill. A row added here is therefore available in all three
// ways.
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

// One row yields two script members over the same list: a read-only count and a function that
// takes a position.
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

// The id of the record's property `name`; `member` names the script member in the error.
DispId PropertyId(TReTable& record, const std::string& name, const char* member) {
    // The record's member table is asked first; GetIDsOfNames is the fallback for names that table
    // does not know. Only when both fail is the name an error.
    DispId id = record.TableMemberId(name);
    if (id == kDispIdUnknown && !record.GetIDsOfNames({name}, id).Succeeded()) {
        throw ZNAO_Exception(
            Format("%s: %s has no property %s.", member, record.GetInterfaceName().c_str(), name.c_str()));
    }
    return id;
}

// Writes `value` to the record's property as the script's assignment would.
void WriteProperty(TReTable& record, DispId id, std::vector<Variant>& value, const std::string& name,
                   const char* member) {
    const DispResult written = record.Invoke(id, kDispatchPropertyPut, value, false);
    // If the property's setter raised an exception, its own description is passed on, as it says
    // more than the general message used for every other failure.
    if (!written.Succeeded()) {
        throw ZNAO_Exception(written.status == DispStatus::Exception
                                 ? written.excepInfo.description
                                 : Format("%s: %s cannot be written.", member, name.c_str()));
    }
}

// Writes the arguments from `first` on, pairs of a property's name and its value, to the record as
// the script's assignments of those properties would write them.
void WriteFields(TReTable& record, const CallContext& ctx, int first) {
    // Invoke takes its arguments as a vector, so a single one-element vector is reused for all the
    // writes.
    std::vector<Variant> value(1);
    // Arguments count from 1. With first = 2 and five arguments the names are 2 and 4 and the
    // values 3 and 5. The caller makes sure that the pairs are complete, since a trailing name
    // without a value would be skipped here without an error.
    for (int i = first; i < ctx.ArgCount(); i += 2) {
        const Variant& name = ctx.RawArg(i);
        if (name.Type() != VariantType::BStr) {
            throw ZNAO_Exception(Format("AddFilled: argument %d is no property's name.", i));
        }
        const DispId id = PropertyId(record, name.AsString(), "AddFilled");
        // Values are passed on as raw variants, so any conversion is left to the property being
        // written. Unlike AddValues, an empty value is written too.
        value[0] = ctx.RawArg(i + 1);
        WriteProperty(record, id, value, name.AsString(), "AddFilled");
    }
}

// The Add member of the schema that `name` names; null for none.
const Named* AddMemberNamed(const Variant& name) {
    const auto named = std::find_if(std::begin(kAddMembers), std::end(kAddMembers), [&](const Named& m) {
        // The type is tested before the text is read, so a number or an empty argument simply
        // matches no member.
        return name.Type() == VariantType::BStr && cp1250::SameTextAscii(m.first, name.AsString());
    });
    return named == std::end(kAddMembers) ? nullptr : named;
}

// "AddFilled": what the Add member named by the first argument does, with the further arguments
// (name, value, name, value...) written to the new record: one call in place of one per field. A
// record whose writing fails is not kept.
void AddFilled(TSchema& schema, CallContext& ctx) {
    const Named* named = AddMemberNamed(ctx.RawArg(1));
    if (named == nullptr) {
        throw ZNAO_Exception("AddFilled: the first argument names no Add member of the schema.");
    }
    // The member's name plus complete pairs make an odd count: 3 arguments are one property, 5 are
    // two. An even count means a name without its value, and it is refused before a record exists.
    if (ctx.ArgCount() % 2 == 0) {
        throw ZNAO_Exception("AddFilled: the last property's name has no value.");
    }
    TWrkList& list = schema.List(named->second);
    // The list is fetched as well as the record because undoing the addition works by position in
    // the list.
    TReTable& record = schema.AddRecord(named->second);
    try {
        WriteFields(record, ctx, 2);
    } catch (...) {
        // The new record is taken to be the last in its list, so nothing may append to that list
        // while the fields are written. The original exception goes on to the script afterwards.
        list.Delete(list.Count() - 1);
        throw;
    }
    ctx.ReturnObject(&record);
}

// "DefineFill": a layout of the Add member named by the first argument and the properties named by
// the further ones; answers its number for AddValues.
void DefineFill(TSchema& schema, CallContext& ctx) {
    const Named* named = AddMemberNamed(ctx.RawArg(1));
    if (named == nullptr) {
        throw ZNAO_Exception("DefineFill: the first argument names no Add member of the schema.");
    }
    // The ids stay empty here: looking them up takes a record of the list's class, and none exists
    // yet. A misspelt property name is thus reported by the first AddValues, not by DefineFill.
    FillLayout layout{named->second, {}, {}};
    for (int i = 2; i <= ctx.ArgCount(); ++i) {
        if (ctx.RawArg(i).Type() != VariantType::BStr) {
            throw ZNAO_Exception(Format("DefineFill: argument %d is no property's name.", i));
        }
        layout.names.push_back(ctx.RawArg(i).AsString());
    }
    schema.FillLayouts().push_back(std::move(layout));
    // The number is the layout's position, read after the push: the first layout gets 0, the
    // second 1. Removing or reordering entries would make numbers held by scripts point at other
    // layouts.
    ctx.ReturnInt(static_cast<int32_t>(schema.FillLayouts().size() - 1));
}

// The ids of the layout's properties on the record's class.
void ResolveLayout(FillLayout& layout, TReTable& record) {
    // The ids are gathered in a local vector and moved over only when complete. If one name is
    // unknown the layout stays unresolved, so the next AddValues tries again instead of working
    // with a partial list. Positions in ids and names must match, because AddValues uses one index
    // for both.
    std::vector<DispId> ids;
    for (const std::string& name : layout.names) {
        ids.push_back(PropertyId(record, name, "AddValues"));
    }
    layout.ids = std::move(ids);
}

// "AddValues": a new record of the layout numbered by the first argument, its properties written
// from the further arguments in the layout's order; an undefined value is not written. Answers
// nothing. A record whose writing fails is not kept.
void AddValues(TSchema& schema, CallContext& ctx) {
    const Variant& number = ctx.RawArg(1);
    std::vector<FillLayout>& layouts = schema.FillLayouts();
    // The type is tested first, so the number is read only from an integer variant. With two
    // layouts, 0 and 1 are accepted, while -1 and 2 are refused.
    if (number.Type() != VariantType::I4 || number.AsInt() < 0 ||
        number.AsInt() >= static_cast<int32_t>(layouts.size())) {
        throw ZNAO_Exception("AddValues: the first argument is no layout's number.");
    }
    FillLayout& layout = layouts[static_cast<size_t>(number.AsInt())];
    // The first argument is the layout's number and the rest are values: a layout of three names
    // needs four arguments. An undefined value still has to be passed to hold its place. Checking
    // this before AddRecord means a wrong count leaves nothing to undo.
    if (ctx.ArgCount() - 1 != static_cast<int>(layout.names.size())) {
        throw ZNAO_Exception(Format("AddValues: the layout takes %d values, not %d.",
                                    static_cast<int>(layout.names.size()), ctx.ArgCount() - 1));
    }
    TWrkList& list = schema.List(layout.list);
    TReTable& record = schema.AddRecord(layout.list);
    try {
        // Done on the layout's first use only; later calls reuse the ids. A layout without names
        // has nothing to resolve and just adds a record. This sits inside the try because an
        // unknown name must remove the new record too.
        if (layout.ids.empty() && !layout.names.empty()) {
            ResolveLayout(layout, record);
        }
        std::vector<Variant> value(1);
        for (size_t i = 0; i < layout.ids.size(); ++i) {
            // Value i sits at argument i + 2, after the layout's number: the first property reads
            // argument 2.
            const Variant& given = ctx.RawArg(static_cast<int>(i) + 2);
            // Skipping leaves the property as AddRecord set it, where writing an empty value could
            // replace that.
            if (given.IsEmpty()) {
                continue;
            }
            value[0] = given;
            WriteProperty(record, layout.ids[i], value, layout.names[i], "AddValues");
        }
    } catch (...) {
        list.Delete(list.Count() - 1);
        throw;
    }
}

// The pointer to member is captured by value, so one pair of handlers serves any string field of
// the schema. The first handler writes and the second reads.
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
    // A function-local static: the table is built on the first call and shared by all schemas from
    // then on. Handlers must therefore keep no state of one schema and work on the one passed to
    // them.
    static const MemberTable table =
        MemberTable::Build<TSchema>(&TZNAO::ClassMembers(), [](MemberTableBuilder<TSchema>& b) {
            for (const auto& member : kAddMembers) {
                // The list is copied out so that the handler captures just this value and not the
                // loop variable.
                const auto list = member.second;
                b.AddFunctionAnyArgs(member.first,
                                     [list](TSchema& s, CallContext& ctx) { ctx.ReturnObject(&s.AddRecord(list)); });
            }
            b.AddFunctionAnyArgs("AddFilled", AddFilled);
            b.AddFunctionAnyArgs("DefineFill", DefineFill);
            b.AddProcedureAnyArgs("AddValues", AddValues);
            for (const auto& member : kGetMembers) {
                const auto list = member.second;
                b.AddFunction(member.first, {ZNST_STRING}, [list](TSchema& s, CallContext& ctx) {
                    // When no record has the given id no result is set and no error is raised; the
                    // script has to test for that.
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
                    // Positions count from 0: with three tables 0 to 2 are valid, and 3 or -1
                    // raises the range error. The test must precede At.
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
