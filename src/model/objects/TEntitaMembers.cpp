#include "model/automation/CallContext.h"
#include "model/base/ModelContext.h"
#include "model/common/SqlLineBreaks.h"
#include "model/lists/ListScan.h"
#include "model/lists/TList_AlterKeys.h"
#include "model/lists/TList_Triggry.h"
#include "model/lists/TList_atrib.h"
#include "model/lists/TList_index.h"
#include "model/lists/TList_relace.h"
#include "model/objects/FieldMembers.h"
#include "model/objects/ScriptMembers.h"
#include "model/objects/TEntita.h"
#include "model/objects/TToDoItem.h"

// The script members and the IEntity type-library members of entities.
namespace zentaro {

namespace {

using Builder = MemberTableBuilder<TEntita>;

template <class TList>
TList* ModelList(const TEntita& entity, ListKind kind) {
    return entity.Owner() != nullptr ? entity.Owner()->ListAs<TList>(kind) : nullptr;
}

// A text given to a list field: a description or notes keep every lone break in its line, SQL
// (Others, Storage) splits at its own line ends outside quoted values.
StringList LinesOf(StringList TEntita::*field, std::string_view text) {
    const bool plain = field == &TEntita::DESCRIPTION || field == &TEntita::NOTES;
    return plain ? SplitCrLfLines(text) : SplitSqlCodeLines(text, {});
}

// A text list as a read/write property: the getter answers read(entity, text of the lines), the
// setter replaces the lines.
template <class Read>
void AddLinesProperty(Builder& b, const char* name, StringList TEntita::*field, Read read) {
    b.AddProperty(
        name, ZNST_STRING, [field](TEntita& o, CallContext& ctx) { o.*field = LinesOf(field, ctx.ArgAsModelText(1)); },
        [field, read](TEntita& o, CallContext& ctx) { ctx.ReturnString(read(o, JoinLines(o.*field))); });
}

// The same field as stored, for the type-library interface.
void AddLinesProperty(TypeLibBuilder<TEntita>& b, DispId id, const char* name, StringList TEntita::*field) {
    b.AddProperty(
        id, name, ZNST_STRING,
        [field](TEntita& o, CallContext& ctx) { o.*field = LinesOf(field, ctx.ArgAsModelText(1)); },
        [field](TEntita& o, CallContext& ctx) { ctx.ReturnString(JoinLines(o.*field)); });
}

// "Count<name>" and "<name>" (Index) over the items of a model list that belong to the entity;
// "Invalid index %d" where there is none.
template <class TList>
void AddIndexedMembers(Builder& b, const char* name, ListKind kind, ItemGroups::Keys keys) {
    b.AddReadOnlyProperty(std::string("Count") + name, ZNST_INT, [kind, keys](TEntita& o, CallContext& ctx) {
        ctx.ReturnInt(CountWithKey(ModelList<TList>(o, kind), keys, o.ID));
    });
    b.AddFunction(name, {ZNST_INT}, [kind, keys](TEntita& o, CallContext& ctx) {
        const int32_t index = ctx.ArgAsInt(1);
        const auto* item = NthWithKey(ModelList<TList>(o, kind), keys, o.ID, index);
        if (item == nullptr) {
            throw ZNAO_Exception(Format("Invalid index %d", index));
        }
        ctx.ReturnObject(item);
    });
}

// "CountAttributes" and "Attributes" (Index) through the list's index of the entities' attributes,
// as scripts walk every entity's columns.
void AddAttributeMembers(Builder& b) {
    const auto attributesOf = [](const TEntita& o) -> const std::vector<TAtribut*>* {
        const TList_atrib* attributes = ModelList<TList_atrib>(o, ListKind::Attributes);
        return attributes != nullptr ? &attributes->EntityAttributes(o.ID) : nullptr;
    };
    b.AddReadOnlyProperty("CountAttributes", ZNST_INT, [attributesOf](TEntita& o, CallContext& ctx) {
        const std::vector<TAtribut*>* attributes = attributesOf(o);
        ctx.ReturnInt(attributes != nullptr ? static_cast<int32_t>(attributes->size()) : 0);
    });
    b.AddFunction("Attributes", {ZNST_INT}, [attributesOf](TEntita& o, CallContext& ctx) {
        const int32_t index = ctx.ArgAsInt(1);
        const std::vector<TAtribut*>* attributes = attributesOf(o);
        if (attributes == nullptr || index < 0 || static_cast<size_t>(index) >= attributes->size()) {
            throw ZNAO_Exception(Format("Invalid index %d", index));
        }
        ctx.ReturnObject((*attributes)[static_cast<size_t>(index)]);
    });
}

// A new attribute of the entity, of the model's default data type. Adding columns changes the
// model, so it needs a writable model and marks it modified, or a close would lose them.
void AddAttribute(TEntita& o, CallContext& ctx) {
    o.CheckWritable();
    TList_atrib* attributes = ModelList<TList_atrib>(o, ListKind::Attributes);
    if (attributes == nullptr) {
        throw ZNAO_Exception("The entity belongs to no model");
    }
    TAtribut* attribute = attributes->AddNew();
    attribute->ENTITYID = o.ID;
    attribute->DATATYPEID = o.Owner()->GetDefaultTypeId();
    o.Owner()->SetModified(true);
    ctx.ReturnObject(attribute);
}

}  // namespace

const MemberTable& TEntita::ClassMembers() {
    static const MemberTable table = MemberTable::Build<TEntita>(&TBase::ClassMembers(), [](Builder& b) {
        AddField(b, "TableName", &TEntita::TABLENAME, FieldAccess::CheckedName);
        b.AddProperty(
            "Generate", ZNST_BOOL, [](TEntita& o, CallContext& ctx) { o.GENERATE = ctx.ArgAsBool(1); },
            [](TEntita& o, CallContext& ctx) {
                const bool selecting = o.Owner() != nullptr && o.Owner()->IsGenerSelectionActive();
                ctx.ReturnBool(selecting ? o.SelectedForGeneration : o.GENERATE);
            });
        AddLinesProperty(b, "Description", &TEntita::DESCRIPTION,
                         [](const TEntita& o, const std::string&) { return JoinedText(o.DESCRIPTION); });
        AddLinesProperty(b, "Notes", &TEntita::NOTES, [](const TEntita&, const std::string& text) { return text; });
        const auto expanded = [](const TEntita& o, const std::string& text) { return o.ApplyNameRule(text); };
        AddLinesProperty(b, "UserTrigger", &TEntita::USERTRIGGER, expanded);
        AddLinesProperty(b, "Others", &TEntita::USERTRIGGER, expanded);
        AddLinesProperty(b, "Storage", &TEntita::STORAGE, expanded);
        AddField(b, "Dependent", &TEntita::DEPENDENT, FieldAccess::ReadOnly);
        b.AddProperty(
            "PKConstraint", ZNST_STRING, [](TEntita& o, CallContext& ctx) { o.PKCONSTRAINT = ctx.ArgAsModelName(1); },
            [](TEntita& o, CallContext& ctx) { ctx.ReturnString(o.ApplyNameRule(o.PKCONSTRAINT)); });
        AddAttributeMembers(b);
        // A relationship of the entity with itself counts once.
        AddIndexedMembers<TList_relace>(b, "Relations", ListKind::Relations,
                                        [](const TBase& item, std::vector<int32_t>& keys) {
                                            const auto& r = static_cast<const TRelace&>(item);
                                            keys.push_back(r.PARENTENTITYID);
                                            if (r.CHILDENTITYID != r.PARENTENTITYID) {
                                                keys.push_back(r.CHILDENTITYID);
                                            }
                                        });
        AddIndexedMembers<TList_index>(b, "Indexes", ListKind::Indexes,
                                       [](const TBase& item, std::vector<int32_t>& keys) {
                                           keys.push_back(static_cast<const TIndex&>(item).ENTITYID);
                                       });
        AddIndexedMembers<TList_AlterKeys>(b, "AlterKeys", ListKind::AlterKeys,
                                           [](const TBase& item, std::vector<int32_t>& keys) {
                                               keys.push_back(static_cast<const TAlterKey&>(item).ENTITYID);
                                           });
        b.AddReadOnlyProperty("CountTriggers", ZNST_INT, [](TEntita& o, CallContext& ctx) {
            const TList_Triggry* triggers = ModelList<TList_Triggry>(o, ListKind::Triggers);
            ctx.ReturnInt(triggers != nullptr ? triggers->CountEntityTriggers(o.ID) : 0);
        });
        b.AddFunction("Triggers", {ZNST_INT}, [](TEntita& o, CallContext& ctx) {
            const int32_t index = ctx.ArgAsInt(1);
            const TList_Triggry* triggers = ModelList<TList_Triggry>(o, ListKind::Triggers);
            const TTrigger* trigger =
                NthWhere(triggers, index, [&o](const TTrigger& t) { return t.IsTriggerOf(o.ID); });
            if (trigger == nullptr) {
                const int32_t count = triggers != nullptr ? triggers->CountEntityTriggers(o.ID) : 0;
                throw IndexOutOfRangeError(index, count);
            }
            ctx.ReturnObject(trigger);
        });
        AddToDoMembers(b, TToDoItem::kEntity);
        b.AddFunction("AddAttribute", {}, AddAttribute);
    });
    return table;
}

const MemberTable& TEntita::TypeLibMembers() {
    static const MemberTable table =
        MemberTable::BuildTypeLib<TEntita>(&TBase::TypeLibMembers(), [](TypeLibBuilder<TEntita>& b) {
            AddField(b, 5, "EntTableName", &TEntita::TABLENAME, FieldAccess::Name);
            // Always GENERATE, even while the generation dialog is open.
            AddField(b, 6, "Gener", &TEntita::GENERATE);
            AddLinesProperty(b, 7, "Trigger", &TEntita::USERTRIGGER);
            AddLinesProperty(b, 8, "Storage", &TEntita::STORAGE);
            AddLinesProperty(b, 9, "Description", &TEntita::DESCRIPTION);
            AddField(b, 10, "EntDependent", &TEntita::DEPENDENT);
        });
    return table;
}

}  // namespace zentaro
