/*
 * Registers the script members that reach the model's lists: a count and an indexed function per
 * collection, and lookups by ID. The Add helpers take the script names and a small function that
 * finds the list, and store lambdas that run when a script calls the member. The list is therefore
 * looked up afresh on each call, and a change of the model's database definition shows at once.
 * Code objects and processes need their own handling, because one list holds three kinds and the
 * main process stands outside its list.
 */
#include "model/automation/CallContext.h"
#include "model/automation/ZNAO_Exception.h"
#include "model/common/Text.h"
#include "project/definitions/DefinitionStore.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"
#include "project/typelib/ProjektMemberParts.h"

// The model's lists for scripts: by 0-based index and by ID. Items stay owned by their lists.
namespace zentaro {

namespace {

// A list of the model or of what it reaches; nullptr where the model has none (no target
// database, no customisation), which counts as an empty list.
using ModelList = const TListCleared* (*)(TProjekt&);

// One of the model's own lists.
template <auto List>
const TListCleared* Own(TProjekt& o) {
    // The list is a template argument, so each instantiation is a plain function that fits
    // ModelList. It gives the address of a member of the model and so is never null.
    return &(o.*List);
}

// Lets a missing list report 0 to scripts instead of failing.
int32_t CountOf(const TListCleared* list) {
    return list != nullptr ? list->Count() : 0;
}

// Registers the pair for one list. The lambdas capture the function pointer by value, so they do
// not depend on the builder or on this call's arguments afterwards.
void AddCollection(MemberTableBuilder<TProjekt>& b, std::string_view countName, std::string_view itemName,
                   ModelList list) {
    b.AddReadOnlyProperty(countName, ZNST_INT,
                          [list](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(CountOf(list(o))); });
    b.AddFunction(itemName, {ZNST_INT}, [list](TProjekt& o, CallContext& ctx) {
        const TListCleared* items = list(o);
        const int32_t index = ctx.ArgAsInt(1);
        // This check must come before the list is used: a null list counts 0, so no index is valid
        // and the dereference below is not reached. Script arguments are numbered from 1, the
        // list's items from 0.
        CheckIndex(index, CountOf(items));
        ctx.ReturnObject(items->GetItem(index));
    });
}

// Triggers, procedures and views share one list; each kind is counted and indexed on its own,
// disabled ones included.
void AddCodeObjects(MemberTableBuilder<TProjekt>& b, std::string_view countName, std::string_view itemName,
                    uint8_t kind) {
    b.AddReadOnlyProperty(countName, ZNST_INT,
                          [kind](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.Triggers.CountOfType(kind, true)); });
    b.AddFunction(itemName, {ZNST_INT}, [kind](TProjekt& o, CallContext& ctx) {
        const int32_t index = ctx.ArgAsInt(1);
        int32_t seen = 0;
        for (int i = 0; i < o.Triggers.Count(); ++i) {
            TTrigger* item = o.Triggers.GetItem(i);
            // seen advances only on items of the wanted kind, because && skips the increment for
            // others. In a list of trigger, view, trigger, index 1 of the triggers is the third
            // item.
            if (item->TYPE == kind && seen++ == index) {
                ctx.ReturnObject(item);
                return;
            }
        }
        // Reached when the index is negative or not below the count of this kind; the error
        // reports that count, not the length of the shared list.
        throw IndexOutOfRangeError(index, o.Triggers.CountOfType(kind, true));
    });
}

// Registers a lookup by the item's ID, which is independent of its position in the list.
void AddLookup(MemberTableBuilder<TProjekt>& b, std::string_view name, ModelList list) {
    b.AddFunction(name, {ZNST_INT}, [list](TProjekt& o, CallContext& ctx) {
        const int32_t id = ctx.ArgAsInt(1);
        const TListCleared* items = list(o);
        // With no list there is nothing to search, so the ID is reported as out of range, in the
        // words GetAttribute uses for an unknown one.
        if (items == nullptr) {
            throw ZNAO_Exception(Format("Id %d out of range.", id));
        }
        ctx.SetResult(Variant::FromDispatch(items->GetDispatchById(id)));
    });
}

// A named function because both the collection and the ID lookup of data types need it; it also
// converts the result to the list base type that ModelList asks for.
const TListCleared* DataTypesOf(TProjekt& o) {
    return o.DataTypes();
}

// The templates belong to the type set, so a model without one yields no list and scripts see a
// count of 0.
const TListCleared* DatabaseTemplatesOf(TProjekt& o) {
    const ttyp_sady* typeSet = o.TypeSet();
    return typeSet != nullptr ? &typeSet->Templates : nullptr;
}

}  // namespace

// Each count must follow the same list and the same limits as its indexed function, since scripts
// loop from 0 to the count less one.
void AddCollectionMembers(MemberTableBuilder<TProjekt>& b) {
    AddCollection(b, "CountEntities", "Entities", Own<&TProjekt::Entities>);
    AddCollection(b, "CountAttributes", "Attributes", Own<&TProjekt::Attributes>);
    AddCollection(b, "CountDataTypes", "DataTypes", DataTypesOf);
    AddCollection(b, "CountDictTypes", "DictTypes", Own<&TProjekt::DictTypes>);
    AddCollection(b, "CountRelations", "Relations", Own<&TProjekt::Relations>);
    AddCollection(b, "CountIndexes", "Indexes", Own<&TProjekt::Indexes>);
    AddCollection(b, "CountIndexItems", "IndexItems", Own<&TProjekt::IndexItems>);
    // Triggers, and below them procedures and views, read the same list, so an index of one kind
    // means nothing for another.
    AddCodeObjects(b, "CountTriggers", "Triggers", TTrigger::kTrigger);
    AddCollection(b, "CountTextObjects", "TextObjects", Own<&TProjekt::TextObjects>);
    // A lambda handed over as a ModelList must capture nothing, or it would not convert to a
    // function pointer; what it needs it reaches through the model.
    AddCollection(b, "CountTextObjectTypes", "TextObjectTypes", [](TProjekt& o) -> const TListCleared* {
        const ttyp_sady* typeSet = o.TypeSet();
        return typeSet != nullptr ? &typeSet->TextObjectTypes : nullptr;
    });
    AddCodeObjects(b, "CountProcedures", "Procedures", TTrigger::kProcedure);
    AddCodeObjects(b, "CountViews", "Views", TTrigger::kView);
    AddCollection(b, "CountModelTemplates", "ModelTemplates", Own<&TProjekt::ModelTemplates>);
    // These templates come from the global definitions, not from the model, so they are there even
    // when it has no type set.
    AddCollection(b, "CountSystemTemplates", "SystemTemplates", [](TProjekt& o) -> const TListCleared* {
        return &o.Global().Definitions().TypeSets.SystemTemplates;
    });
    AddCollection(b, "CountUdfSystemTemplates", "UdfSystemTemplates", [](TProjekt& o) -> const TListCleared* {
        return &o.Global().Definitions().CustomTypeSets.SystemTemplates;
    });
    AddCollection(b, "CountDatabaseTemplates", "DatabaseTemplates", DatabaseTemplatesOf);
    // Depends on the customisation alone; its templates are counted apart from those of the type
    // set above.
    AddCollection(b, "CountUdfDatabaseTemplates", "UdfDatabaseTemplates", [](TProjekt& o) -> const TListCleared* {
        const TCustom_Typ_Sady* custom = o.CustomTypeSet();
        return custom != nullptr ? &custom->Templates : nullptr;
    });
    AddCollection(b, "CountAlterKeys", "AlterKeys", Own<&TProjekt::AlterKeys>);
    AddCollection(b, "CountAlterKeyItems", "AlterKeyItems", Own<&TProjekt::AlterKeyItems>);
    AddCollection(b, "CountUserRoles", "UserRoles", Own<&TProjekt::UserRoles>);
    AddCollection(b, "CountUserPermiss", "UserPermiss", Own<&TProjekt::UserPermiss>);
    AddCollection(b, "CountUsers", "Users", Own<&TProjekt::Users>);
    AddCollection(b, "CountUserRoleUsers", "UserRoleUsers", Own<&TProjekt::UserRoleUsers>);
    // The top level, "Main process", lies outside the process list and comes first.
    b.AddReadOnlyProperty("CountProcesses", ZNST_INT,
                          [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.Processes.Count() + 1); });
    b.AddFunction("Processes", {ZNST_INT}, [](TProjekt& o, CallContext& ctx) {
        const int32_t index = ctx.ArgAsInt(1);
        // The limit includes the main process: three listed processes give a count of 4 and the
        // valid indexes 0 to 3, where index 3 is item 2 of the list.
        CheckIndex(index, o.Processes.Count() + 1);
        ctx.ReturnObject(index == 0 ? &o.MainProcess : o.Processes.GetItem(index - 1));
    });
    AddCollection(b, "CountDataStores", "DataStores", Own<&TProjekt::DataStores>);
    AddCollection(b, "CountTerminators", "Terminators", Own<&TProjekt::Terminators>);
    AddCollection(b, "CountDataFlows", "DataFlows", Own<&TProjekt::DataFlows>);
}

// Text objects, their types, and the system, database and user-defined templates have no lookup by
// ID here; scripts reach them by index only.
void AddLookupMembers(MemberTableBuilder<TProjekt>& b) {
    AddLookup(b, "GetEntity", Own<&TProjekt::Entities>);
    // Through the list's index: reports look attributes up by the thousand.
    b.AddFunction("GetAttribute", {ZNST_INT}, [](TProjekt& o, CallContext& ctx) {
        const int32_t id = ctx.ArgAsInt(1);
        const TAtribut* attribute = o.Attributes.FindAttribute(id);
        // FindAttribute answers null for an unknown ID, which must become a script error before
        // the pointer is used.
        if (attribute == nullptr) {
            throw ZNAO_Exception(Format("Id %d out of range.", id));
        }
        ctx.SetResult(Variant::FromDispatch(attribute->GetDispatch()));
    });
    AddLookup(b, "GetDataType", DataTypesOf);
    AddLookup(b, "GetDictType", Own<&TProjekt::DictTypes>);
    AddLookup(b, "GetRelation", Own<&TProjekt::Relations>);
    AddLookup(b, "GetIndex", Own<&TProjekt::Indexes>);
    AddLookup(b, "GetIndexItem", Own<&TProjekt::IndexItems>);
    // Searches the shared list without looking at TYPE, so this one member also returns procedures
    // and views by their IDs.
    AddLookup(b, "GetTrigger", Own<&TProjekt::Triggers>);
    AddLookup(b, "GetModelTemplate", Own<&TProjekt::ModelTemplates>);
    AddLookup(b, "GetAlterKey", Own<&TProjekt::AlterKeys>);
    AddLookup(b, "GetAlterKeyItem", Own<&TProjekt::AlterKeyItems>);
    AddLookup(b, "GetUserRole", Own<&TProjekt::UserRoles>);
    AddLookup(b, "GetUserPermiss", Own<&TProjekt::UserPermiss>);
    AddLookup(b, "GetUser", Own<&TProjekt::Users>);
    AddLookup(b, "GetUserRoleUser", Own<&TProjekt::UserRoleUsers>);
    // ID 0 stands for the main process, which the list does not hold, so it must be handled before
    // the search. Other values are IDs, not the indexes that "Processes" takes.
    b.AddFunction("GetProcess", {ZNST_INT}, [](TProjekt& o, CallContext& ctx) {
        const int32_t id = ctx.ArgAsInt(1);
        ctx.SetResult(Variant::FromDispatch(id == 0 ? o.MainProcess.GetDispatch() : o.Processes.GetDispatchById(id)));
    });
    AddLookup(b, "GetDataStore", Own<&TProjekt::DataStores>);
    AddLookup(b, "GetTerminator", Own<&TProjekt::Terminators>);
    AddLookup(b, "GetDataFlow", Own<&TProjekt::DataFlows>);
}

}  // namespace zentaro
