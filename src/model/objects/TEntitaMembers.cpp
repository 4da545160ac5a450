#include "model/automation/CallContext.h"
#include "model/base/ModelContext.h"
#include "model/objects/ScriptValues.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TRelace.h"
#include "model/objects/TTrigger.h"

// The script members and the IEntity type-library members of entities.
namespace zentaro {

namespace {

using Builder = MemberTableBuilder<TEntita>;

template <class TList>
const TList* ModelList(const TEntita& entity, ListKind kind) {
    return entity.Owner() != nullptr ? entity.Owner()->ListAs<TList>(kind) : nullptr;
}

// A text list as a read/write script property: getter reads the text through `read`, setter
// replaces the lines.
template <class Read>
void AddLinesProperty(Builder& b, const char* name, StringList TEntita::*field, Read read) {
    b.AddProperty(
        name, ZNST_STRING, [field](TEntita& o, CallContext& ctx) { o.*field = SplitLines(ctx.ArgAsString(1)); },
        [field, read](TEntita& o, CallContext& ctx) { ctx.ReturnString(read(o, JoinLines(o.*field))); });
}

// The index-th match, or ZNAO_Exception "Invalid index %d".
template <class Item>
void ReturnNth(CallContext& ctx, const Item* item, int32_t index) {
    if (item == nullptr) {
        throw ZNAO_Exception(Format("Invalid index %d", index));
    }
    ctx.ReturnObject(item);
}

bool IsEntityTrigger(const TTrigger& t, int32_t entityId) {
    return t.TYPE == TTrigger::kTrigger && t.ENTITYID == entityId;
}

bool Touches(const TRelace& r, int32_t entityId) {
    // A relationship of the entity with itself counts once.
    return r.PARENTENTITYID == entityId || r.CHILDENTITYID == entityId;
}

}  // namespace

const MemberTable& TEntita::ClassMembers() {
    static const MemberTable table = MemberTable::Build<TEntita>(&TBase::ClassMembers(), [](Builder& b) {
        b.AddProperty(
            "TableName", ZNST_STRING,
            [](TEntita& o, CallContext& ctx) {
                o.CheckWritable();
                o.TABLENAME = ctx.ArgAsString(1);
            },
            [](TEntita& o, CallContext& ctx) { ctx.ReturnString(o.TABLENAME); });
        b.AddProperty(
            "Generate", ZNST_BOOL, [](TEntita& o, CallContext& ctx) { o.GENERATE = ctx.ArgAsBool(1); },
            [](TEntita& o, CallContext& ctx) {
                const bool selecting = o.Owner() != nullptr && o.Owner()->IsGenerSelectionActive();
                ctx.ReturnBool(selecting ? o.SelectedForGeneration : o.GENERATE);
            });
        AddLinesProperty(b, "Description", &TEntita::DESCRIPTION,
                         [](const TEntita&, const std::string& text) { return TrimRightBlanks(text); });
        AddLinesProperty(b, "Notes", &TEntita::NOTES, [](const TEntita&, const std::string& text) { return text; });
        const auto expanded = [](const TEntita& o, const std::string& text) { return o.ApplyNameRule(text); };
        AddLinesProperty(b, "UserTrigger", &TEntita::USERTRIGGER, expanded);
        AddLinesProperty(b, "Others", &TEntita::USERTRIGGER, expanded);
        AddLinesProperty(b, "Storage", &TEntita::STORAGE, expanded);
        b.AddReadOnlyProperty("Dependent", ZNST_BOOL,
                              [](TEntita& o, CallContext& ctx) { ctx.ReturnBool(o.DEPENDENT); });
        b.AddProperty(
            "PKConstraint", ZNST_STRING, [](TEntita& o, CallContext& ctx) { o.PKCONSTRAINT = ctx.ArgAsString(1); },
            [](TEntita& o, CallContext& ctx) { ctx.ReturnString(o.ApplyNameRule(o.PKCONSTRAINT)); });

        b.AddReadOnlyProperty("CountRelations", ZNST_INT, [](TEntita& o, CallContext& ctx) {
            ctx.ReturnInt(CountWhere(ModelList<TList_relace>(o, ListKind::Relations),
                                     [&o](const TRelace& r) { return Touches(r, o.ID); }));
        });
        b.AddFunction("Relations", {ZNST_INT}, [](TEntita& o, CallContext& ctx) {
            const int32_t index = ctx.ArgAsInt(1);
            ReturnNth(ctx,
                      NthWhere(ModelList<TList_relace>(o, ListKind::Relations), index,
                               [&o](const TRelace& r) { return Touches(r, o.ID); }),
                      index);
        });
        b.AddReadOnlyProperty("CountIndexes", ZNST_INT, [](TEntita& o, CallContext& ctx) {
            const TList_index* indexes = ModelList<TList_index>(o, ListKind::Indexes);
            ctx.ReturnInt(indexes != nullptr ? indexes->CountEntityIndexes(o.ID) : 0);
        });
        b.AddFunction("Indexes", {ZNST_INT}, [](TEntita& o, CallContext& ctx) {
            const int32_t index = ctx.ArgAsInt(1);
            ReturnNth(ctx,
                      NthWhere(ModelList<TList_index>(o, ListKind::Indexes), index,
                               [&o](const TIndex& i) { return i.ENTITYID == o.ID; }),
                      index);
        });
        b.AddReadOnlyProperty("CountAlterKeys", ZNST_INT, [](TEntita& o, CallContext& ctx) {
            const TList_AlterKeys* keys = ModelList<TList_AlterKeys>(o, ListKind::AlterKeys);
            ctx.ReturnInt(keys != nullptr ? keys->CountEntityKeys(o.ID) : 0);
        });
        b.AddFunction("AlterKeys", {ZNST_INT}, [](TEntita& o, CallContext& ctx) {
            const int32_t index = ctx.ArgAsInt(1);
            ReturnNth(ctx,
                      NthWhere(ModelList<TList_AlterKeys>(o, ListKind::AlterKeys), index,
                               [&o](const TAlterKey& k) { return k.ENTITYID == o.ID; }),
                      index);
        });
        b.AddReadOnlyProperty("CountTriggers", ZNST_INT, [](TEntita& o, CallContext& ctx) {
            const TList_Triggry* triggers = ModelList<TList_Triggry>(o, ListKind::Triggers);
            ctx.ReturnInt(triggers != nullptr ? triggers->CountEntityTriggers(o.ID) : 0);
        });
        b.AddFunction("Triggers", {ZNST_INT}, [](TEntita& o, CallContext& ctx) {
            const int32_t index = ctx.ArgAsInt(1);
            const TList_Triggry* triggers = ModelList<TList_Triggry>(o, ListKind::Triggers);
            const TTrigger* trigger =
                NthWhere(triggers, index, [&o](const TTrigger& t) { return IsEntityTrigger(t, o.ID); });
            if (trigger == nullptr) {
                const int32_t count = triggers != nullptr ? triggers->CountEntityTriggers(o.ID) : 0;
                throw ZNAO_Exception(Format("Index %d out of range %d..%d", index, 0, count - 1));
            }
            ctx.ReturnObject(trigger);
        });
    });
    return table;
}

const MemberTable& TEntita::TypeLibMembers() {
    static const MemberTable table =
        MemberTable::BuildTypeLib<TEntita>(&TBase::TypeLibMembers(), [](TypeLibBuilder<TEntita>& b) {
            b.AddProperty(
                5, "EntTableName", ZNST_STRING, [](TEntita& o, CallContext& ctx) { o.TABLENAME = ctx.ArgAsString(1); },
                [](TEntita& o, CallContext& ctx) { ctx.ReturnString(o.TABLENAME); });
            // Always GENERATE, even while the generation dialog is open.
            b.AddProperty(
                6, "Gener", ZNST_BOOL, [](TEntita& o, CallContext& ctx) { o.GENERATE = ctx.ArgAsBool(1); },
                [](TEntita& o, CallContext& ctx) { ctx.ReturnBool(o.GENERATE); });
            b.AddProperty(
                7, "Trigger", ZNST_STRING,
                [](TEntita& o, CallContext& ctx) { o.USERTRIGGER = SplitLines(ctx.ArgAsString(1)); },
                [](TEntita& o, CallContext& ctx) { ctx.ReturnString(JoinLines(o.USERTRIGGER)); });
            b.AddProperty(
                8, "Storage", ZNST_STRING,
                [](TEntita& o, CallContext& ctx) { o.STORAGE = SplitLines(ctx.ArgAsString(1)); },
                [](TEntita& o, CallContext& ctx) { ctx.ReturnString(JoinLines(o.STORAGE)); });
            b.AddProperty(
                9, "Description", ZNST_STRING,
                [](TEntita& o, CallContext& ctx) { o.DESCRIPTION = SplitLines(ctx.ArgAsString(1)); },
                [](TEntita& o, CallContext& ctx) { ctx.ReturnString(JoinLines(o.DESCRIPTION)); });
            b.AddProperty(
                10, "EntDependent", ZNST_BOOL, [](TEntita& o, CallContext& ctx) { o.DEPENDENT = ctx.ArgAsBool(1); },
                [](TEntita& o, CallContext& ctx) { ctx.ReturnBool(o.DEPENDENT); });
        });
    return table;
}

}  // namespace zentaro
