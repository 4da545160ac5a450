#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "model/common/Cp1250.h"
#include "model/common/OpenTable.h"
#include "model/lists/IdIndex.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TTrigger.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/ColumnLists.h"
#include "project/projekt/TProjekt.h"
#include "versions/compare/ChangeItems.h"
#include "versions/compare/Prefetch.h"
#include "versions/compare/TProjZmenaEntita.h"
#include "versions/compare/TProjZmeny.h"

// The pairing run of the comparison. Every list is paired through a table from the pairing key to
// the old objects built once, and the parts of entities are grouped by entity once per model, so
// two large models compare in time linear in their size. The pairs are made in the comparison's
// store, not one allocation each.
namespace zentaro {

namespace {

template <class T>
std::vector<T*> AllOf(const TTypedList<T>& list) {
    std::vector<T*> all;
    all.reserve(static_cast<size_t>(list.Count()));
    for (T* item : list.Items()) {
        all.push_back(item);
    }
    return all;
}

// The items of a list in groups numbered 0 .. count - 1, each group in list order, all groups in
// one block. slotOf gives an item's group, or a negative number for none.
template <class T>
class Groups {
public:
    template <class SlotOf>
    Groups(const TTypedList<T>& list, size_t count, SlotOf slotOf) : starts_(count + 1, 0) {
        std::vector<int32_t> slots;
        slots.reserve(static_cast<size_t>(list.Count()));
        for (const T* item : list.Items()) {
            const int32_t slot = slotOf(*item);
            slots.push_back(slot);
            if (slot >= 0) {
                ++starts_[static_cast<size_t>(slot) + 1];
            }
        }
        for (size_t slot = 1; slot <= count; ++slot) {
            starts_[slot] += starts_[slot - 1];
        }
        items_.resize(starts_[count]);
        std::vector<uint32_t> next(starts_.begin(), starts_.end() - 1);
        auto slot = slots.begin();
        for (T* item : list.Items()) {
            if (*slot >= 0) {
                items_[next[static_cast<size_t>(*slot)]++] = item;
            }
            ++slot;
        }
    }

    std::span<T* const> Of(int32_t slot) const {
        if (slot < 0 || static_cast<size_t>(slot) + 1 >= starts_.size()) {
            return {};
        }
        const uint32_t start = starts_[static_cast<size_t>(slot)];
        return std::span<T* const>(items_).subspan(start, starts_[static_cast<size_t>(slot) + 1] - start);
    }

private:
    std::vector<uint32_t> starts_;  // of each group, and the end of the last
    std::vector<T*> items_;
};

// What the comparison needs of one model, gathered in one pass over each list. The attributes
// are those of the entities' own lists, which the model's links were just refreshed to hold.
class ModelParts {
public:
    explicit ModelParts(const TProjekt& model)
        : model_(model),
          entities_(IndexOf(model.Entities)),
          indexes_(model.Indexes, EntityCount(model), ByEntity{entities_}),
          alterKeys_(model.AlterKeys, EntityCount(model), ByEntity{entities_}),
          codeObjects_(model.Triggers, 256, [](const TTrigger& t) { return int32_t{t.TYPE}; }),
          textTypes_(TextTypes(model)),
          textObjects_(model.TextObjects, textTypes_.size(), [this](const TTextObject& t) { return TextSlot(t.TYPE); }),
          columns_(model, ColumnLists::Join::kCommaBetween, ColumnLists::IndexNames::kAlsoColumnNames) {}

    // The parts of an entity; a missing entity has none, so its counterpart's are all added or
    // removed.
    std::span<TAtribut* const> Attributes(const TBase* entity) const {
        const int32_t at = EntityAt(entity);
        if (at < 0) {
            return {};
        }
        const TNewList<TAtribut>& own = model_.Entities.GetItem(at)->OwnAttributes;
        return std::span<TAtribut* const>(own.begin(), own.end());
    }
    std::span<TIndex* const> Indexes(const TBase* entity) const { return indexes_.Of(EntityAt(entity)); }
    std::span<TAlterKey* const> AlterKeys(const TBase* entity) const { return alterKeys_.Of(EntityAt(entity)); }
    std::span<TTrigger* const> CodeObjects(uint8_t type) const { return codeObjects_.Of(type); }
    std::span<TTextObject* const> TextObjects(int32_t type) const { return textObjects_.Of(TextSlot(type)); }
    // The column texts of an index or alternate key, with a comma between every two names; none
    // for a missing key.
    std::string IndexColumns(const TBase* index) const {
        return index != nullptr ? columns_.IndexColumns(index->ID) : std::string();
    }
    std::string IndexColumnNames(const TBase* index) const {
        return index != nullptr ? columns_.IndexColumnNames(index->ID) : std::string();
    }
    std::string AlterKeyColumns(const TBase* key) const {
        return key != nullptr ? columns_.AlterKeyColumns(key->ID) : std::string();
    }

private:
    static IdIndex IndexOf(const TNewList<TBase>& list) {
        IdIndex index;
        index.Build(list);
        return index;
    }
    static size_t EntityCount(const TProjekt& model) { return static_cast<size_t>(model.Entities.Count()); }
    // Parts go with the first entity of their ENTITYID, as FindById finds it.
    struct ByEntity {
        const IdIndex& entities;
        int32_t operator()(const auto& part) const { return entities.Find(part.ENTITYID); }
    };
    int32_t EntityAt(const TBase* entity) const { return entity != nullptr ? entities_.Find(entity->ID) : -1; }

    static std::vector<int32_t> TextTypes(const TProjekt& model) {
        std::vector<int32_t> types;
        for (const TTextObject* object : model.TextObjects.Items()) {
            types.push_back(object->TYPE);
        }
        std::sort(types.begin(), types.end());
        types.erase(std::unique(types.begin(), types.end()), types.end());
        return types;
    }
    int32_t TextSlot(int32_t type) const {
        const auto at = std::lower_bound(textTypes_.begin(), textTypes_.end(), type);
        return at != textTypes_.end() && *at == type ? static_cast<int32_t>(at - textTypes_.begin()) : -1;
    }

    const TProjekt& model_;
    IdIndex entities_;
    Groups<TIndex> indexes_;
    Groups<TAlterKey> alterKeys_;
    Groups<TTrigger> codeObjects_;    // by TYPE
    std::vector<int32_t> textTypes_;  // sorted, each once: the slots of textObjects_
    Groups<TTextObject> textObjects_;
    mutable ColumnLists columns_;  // each kind of list read on its first question
};

// The text on which TProjZmeny::SameObject compares two objects of the class in the mode: two
// objects pair exactly when their keys are equal. It views the object's GUID, the comparison's
// stored names or buffer, which receives a name made for it; none in a mode that pairs nothing.
template <class T>
std::optional<std::string_view> PairingKey(const T& object, uint8_t mode, const StoredNames& stored,
                                           std::string& buffer) {
    auto upperTrimmed = [&buffer](std::string_view text) {
        const std::string_view trimmed = TrimBlanksView(text);
        buffer.resize(trimmed.size());
        for (size_t i = 0; i < trimmed.size(); ++i) {
            buffer[i] = static_cast<char>(cp1250::ToUpper(static_cast<unsigned char>(trimmed[i])));
        }
        return std::string_view(buffer);
    };
    switch (mode) {
        case TProjZmeny::kByGuid:
            static_assert(sizeof(Guid) == 16 && std::has_unique_object_representations_v<Guid>);
            return std::string_view(reinterpret_cast<const char*>(&object.GUID), sizeof(Guid));
        case TProjZmeny::kByName:
            if constexpr (std::is_same_v<T, TAtribut>) {
                return upperTrimmed(object.RoleNameOrName());
            } else {
                return upperTrimmed(object.NAME);
            }
        case TProjZmeny::kByPhysicalName:
            return stored.PhysicalKeyOf(object);
        default:
            return std::nullopt;
    }
}

// Pairs the lists of the comparison, one after another, reusing its table and buffers. Every new
// object in order takes the first old object of its key that no earlier new object took, or
// stands alone; then every old object left over follows, in order.
class Matcher {
public:
    Matcher(TProjZmeny& owner, PairStore& pairs) : owner_(owner), pairs_(pairs) {}

    template <class Item, class T>
    void Match(std::span<T* const> olds, std::span<T* const> news, TCompareList& out) {
        // The old objects of one key, chained in list order through next_ from the run's first
        // object, which the table holds.
        const size_t count = olds.size();
        if (keys_.size() < count) {
            keys_.resize(count);
        }
        made_.Clear();
        // The pairs hold handles to the objects: their anchors are made together, in list order.
        TZNAO::AnchorAll(olds);
        TZNAO::AnchorAll(news);
        next_.assign(count, kNone);
        taken_.assign(count, false);
        first_.resize(count);
        last_.resize(count);
        table_.Reset(count);
        // The objects lie scattered in the models' heaps: ask for them some objects ahead, so their
        // cache misses overlap. The GUID and the script anchor are in the first bytes of every
        // object; the names elsewhere.
        const size_t bytes = owner_.CompareMode == TProjZmeny::kByGuid ? sizeof(TBase) : sizeof(T);
        const auto prefetch = [bytes](std::span<T* const> objects, size_t i) {
            if (i < objects.size()) {
                PrefetchBytes(objects[i], bytes);
            }
        };
        for (size_t i = 0; i < kAhead; ++i) {
            prefetch(olds, i);
            prefetch(news, i);
        }
        for (size_t i = 0; i < count; ++i) {
            prefetch(olds, i + kAhead);
            if (const auto key = PairingKey(*olds[i], owner_.CompareMode, owner_.Stored(), keys_[i])) {
                const auto [run, added] = table_.Insert(*key, i);
                if (added) {
                    first_[i] = i;
                } else {
                    next_[last_[*run]] = i;
                }
                last_[*run] = i;
            }
        }
        for (size_t i = 0; i < news.size(); ++i) {
            prefetch(news, i + kAhead);
            T* newObject = news[i];
            T* oldObject = nullptr;
            if (const auto key = PairingKey(*newObject, owner_.CompareMode, owner_.Stored(), key_)) {
                const size_t* run = table_.Find(*key);
                if (run != nullptr && first_[*run] != kNone) {
                    const size_t index = first_[*run];
                    first_[*run] = next_[index];
                    taken_[index] = true;
                    oldObject = olds[index];
                }
            }
            if constexpr (std::is_same_v<T, TTrigger>) {
                chosen_.push_back(oldObject);  // pairs made below, once the names left alone paired
            } else {
                made_.Add(pairs_.Make<Item>(owner_, newObject, oldObject));
            }
        }
        if constexpr (std::is_same_v<T, TTrigger>) {
            if (owner_.CompareMode == TProjZmeny::kByName) {
                PairByCreatedNames(olds, news);
            }
            for (size_t i = 0; i < news.size(); ++i) {
                made_.Add(pairs_.Make<Item>(owner_, news[i], chosen_[i]));
            }
            chosen_.clear();
        }
        for (size_t i = 0; i < count; ++i) {
            if (!taken_[i]) {
                made_.Add(pairs_.Make<Item>(owner_, nullptr, olds[i]));
            }
        }
        // Added at once: the list is made at its size instead of growing pair by pair.
        out.AddList(made_);
        made_.Clear();
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    static constexpr size_t kAhead = 8;

    // The key a code object pairs by: the name its text makes, and for a table's trigger its table's
    // (PostgreSQL names triggers per table: set_stamp on two tables is two triggers).
    std::string CreatedKey(const TTrigger& code, const TProjekt& model) const {
        std::string key = owner_.Stored().PhysicalKeyOf(code);
        if (code.TYPE == TTrigger::kTrigger && code.ENTITYID != 0) {
            if (const TEntita* table = model.Entities.FindById(code.ENTITYID)) {
                key += '\n' + owner_.Stored().PhysicalKeyOf(*table);
            }
        }
        return key;
    }

    // Code objects that their names left alone pair by the name their texts make, as the database
    // knows them: a designed view labelled apart from what it makes is the view read back.
    void PairByCreatedNames(std::span<TTrigger* const> olds, std::span<TTrigger* const> news) {
        std::unordered_map<std::string, std::vector<size_t>> left;  // untaken old objects by key, last first
        for (size_t i = olds.size(); i-- > 0;) {
            if (!taken_[i]) {
                left[CreatedKey(*olds[i], *owner_.OldModel)].push_back(i);
            }
        }
        if (left.empty()) {
            return;
        }
        for (size_t i = 0; i < news.size(); ++i) {
            if (chosen_[i] != nullptr) {
                continue;
            }
            const auto found = left.find(CreatedKey(*news[i], *owner_.NewModel));
            if (found != left.end() && !found->second.empty()) {
                const size_t index = found->second.back();
                found->second.pop_back();
                taken_[index] = true;
                chosen_[i] = olds[index];
            }
        }
    }

    // Keys viewing the old objects' buffers; an empty key is a key, a view of nothing is none.
    struct Keys {
        static std::string_view Empty() { return {}; }
        static bool IsEmpty(std::string_view key) { return key.data() == nullptr; }
        static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
    };

    TProjZmeny& owner_;
    PairStore& pairs_;
    std::vector<std::string> keys_;                    // made for each old object, their buffers kept across lists
    OpenTable<std::string_view, size_t, Keys> table_;  // a key's run, by its first object
    std::vector<size_t> first_;                        // of a run (by its first object): the next to take
    std::vector<size_t> last_;                         // of a run: its last object
    std::vector<size_t> next_;
    std::vector<bool> taken_;
    std::string key_;
    std::vector<TTrigger*> chosen_;    // of code objects: the old one each new one pairs with, or none
    TNewList<TProjZmenaPredek> made_;  // the pairs of the list being matched
};

// A one-column alternate key of one model alone whose column the other model holds with a unique
// constraint of the key's name (as the generation makes the name, as the database stores it): the
// form a database read back gives such a key. The two are one key, and neither pair differs by it.
void PairKeysHeldByColumns(TProjZmenaEntita& entity, const StoredNames& stored, ttyp_sady& definition) {
    for (TProjZmenaPredek* part : entity.AlterKeys) {
        auto& key = static_cast<TProjZmenaAlterKey&>(*part);
        const bool isNew = key.NewObject() != nullptr;
        const TAlterKey* alterKey = isNew ? key.New<TAlterKey>() : key.Old<TAlterKey>();
        const std::string& columns = isNew ? key.NewColumns : key.OldColumns;
        if ((key.NewObject() != nullptr) == (key.OldObject() != nullptr) || columns.empty() ||
            columns.find(',') != std::string::npos) {
            continue;
        }
        std::string name;
        definition.MakeConstraintName(alterKey->ALTERKEYNAME, name);
        for (TProjZmenaPredek* item : entity.Attributes) {
            auto& column = static_cast<TProjZmenaAtribut&>(*item);
            const TAtribut* keyed = isNew ? column.New<TAtribut>() : column.Old<TAtribut>();
            const TAtribut* other = isNew ? column.Old<TAtribut>() : column.New<TAtribut>();
            if (keyed != nullptr && other != nullptr && stored.Same(keyed->COLNAME, columns) && !keyed->UNIQUE &&
                other->UNIQUE && stored.Same(other->UNIQUECONSTRAINT, name)) {
                key.heldByColumn = true;
                column.uniqueAsKey = true;
                break;
            }
        }
    }
}

// A one-column unique index of one model alone whose column the other model holds with a unique
// constraint of the index's name, where the database keeps the two as one (the definition's
// UniqueIndexIsConstraint, as MariaDB, whose reader gives such an index as the constraint).
void PairIndexesHeldByColumns(TProjZmenaEntita& entity, const StoredNames& stored) {
    for (TProjZmenaPredek* part : entity.Indexes) {
        auto& index = static_cast<TProjZmenaIndex&>(*part);
        const bool isNew = index.NewObject() != nullptr;
        const TIndex* held = isNew ? index.New<TIndex>() : index.Old<TIndex>();
        const std::string& columns = isNew ? index.NewColumnNames : index.OldColumnNames;
        if ((index.NewObject() != nullptr) == (index.OldObject() != nullptr) || !held->UNIQUE || columns.empty() ||
            columns.find(',') != std::string::npos) {
            continue;
        }
        for (TProjZmenaPredek* item : entity.Attributes) {
            auto& column = static_cast<TProjZmenaAtribut&>(*item);
            const TAtribut* indexed = isNew ? column.New<TAtribut>() : column.Old<TAtribut>();
            const TAtribut* other = isNew ? column.Old<TAtribut>() : column.New<TAtribut>();
            if (indexed != nullptr && other != nullptr && stored.Same(indexed->COLNAME, columns) && !indexed->UNIQUE &&
                other->UNIQUE && stored.Same(other->UNIQUECONSTRAINT, held->NAME)) {
                index.heldByColumn = true;
                column.uniqueAsKey = true;
                break;
            }
        }
    }
}

// A procedure of one model alone whose routine a trigger of the other model makes in its text before
// the trigger, the trigger's pair saying the rest (StoredNames::HoldsRoutine): the form a database
// read back gives a trigger's function that its design keeps apart. Neither pair differs by it.
void PairRoutinesHeldByTriggers(const TCompareList& procedures, const TCompareList& triggers, const TProjZmeny& owner) {
    const StoredNames& stored = owner.Stored();
    // The trigger pairs whose texts make a routine, each side's routines read once.
    struct Bundling {
        TProjZmenaTrigger* pair;
        std::vector<std::string> newMade;
        std::vector<std::string> oldMade;
    };
    std::vector<Bundling> bundlings;
    for (TProjZmenaPredek* part : triggers) {
        auto& trigger = static_cast<TProjZmenaTrigger&>(*part);
        const TTrigger* newTrigger = trigger.New<TTrigger>();
        const TTrigger* oldTrigger = trigger.Old<TTrigger>();
        if (newTrigger == nullptr || oldTrigger == nullptr || !newTrigger->ENABLED || !oldTrigger->ENABLED) {
            continue;
        }
        Bundling bundling{&trigger, stored.RoutinesMade(*newTrigger, *owner.NewModel),
                          stored.RoutinesMade(*oldTrigger, *owner.OldModel)};
        if (!bundling.newMade.empty() || !bundling.oldMade.empty()) {
            bundlings.push_back(std::move(bundling));
        }
    }
    if (bundlings.empty()) {
        return;
    }
    for (TProjZmenaPredek* item : procedures) {
        auto& procedure = static_cast<TProjZmenaTrigger&>(*item);
        const bool isNew = procedure.NewObject() != nullptr;
        if (isNew == (procedure.OldObject() != nullptr)) {
            continue;
        }
        const TTrigger& routine = isNew ? *procedure.New<TTrigger>() : *procedure.Old<TTrigger>();
        const TProjekt& routineModel = isNew ? *owner.NewModel : *owner.OldModel;
        const TProjekt& bundledModel = isNew ? *owner.OldModel : *owner.NewModel;
        const std::vector<std::string> made =
            routine.ENABLED ? stored.RoutinesMade(routine, routineModel) : std::vector<std::string>{};
        if (made.empty()) {
            continue;
        }
        for (const Bundling& bundling : bundlings) {
            const std::vector<std::string>& bundledMade = isNew ? bundling.oldMade : bundling.newMade;
            if (std::find(bundledMade.begin(), bundledMade.end(), made.front()) == bundledMade.end()) {
                continue;
            }
            TProjZmenaTrigger& trigger = *bundling.pair;
            const TTrigger& bundled = isNew ? *trigger.Old<TTrigger>() : *trigger.New<TTrigger>();
            const TTrigger& own = isNew ? *trigger.New<TTrigger>() : *trigger.Old<TTrigger>();
            if (stored.HoldsRoutine(bundled, bundledModel, own, routineModel, routine, routineModel)) {
                procedure.heldByTrigger = true;
                trigger.heldByTrigger = true;  // one function may serve many triggers
            }
        }
    }
}

template <class T>
void MapById(const TTypedList<T>& list, std::unordered_map<int32_t, DispatchHandle>& map) {
    TZNAO::AnchorAll(list.Items());
    for (const T* item : list.Items()) {
        map.emplace(item->ID, item->GetDispatch());  // the first of an ID, as FindById finds it
    }
}

}  // namespace

void TProjZmeny::CompareProjects() {
    Clear();
    if (NewModel == nullptr || OldModel == nullptr) {
        return;
    }
    TProjekt& newModel = *NewModel;
    TProjekt& oldModel = *OldModel;
    if (newModel.DATABASEID != oldModel.DATABASEID) {
        prompt_.Ask("Each project is in different database.\rUnable to compare projects.", PromptIcon::Warning,
                    PromptButtons::Cancel);
        return;
    }
    SameProject = SameGuid(newModel.ModelGuid, oldModel.ModelGuid);
    DomainsHeld = newModel.FindBoolVariable("lDomainSupp").value_or(true);
    if (!SameProject && CompareMode == kByGuid) {
        CompareMode = kByPhysicalName;
    }
    newLinks_.Refresh(newModel);
    oldLinks_.Refresh(oldModel);
    stored_ = StoredNames(newModel);

    MapById(newModel.DictTypes, newDictTypes_);
    MapById(oldModel.DictTypes, oldDictTypes_);
    if (const TList_typ* types = newModel.DataTypes()) {
        MapById(*types, newDataTypes_);
    }

    const ModelParts newParts(newModel);
    const ModelParts oldParts(oldModel);

    Matcher matcher(*this, pairs_);
    matcher.Match<TProjZmenaDict, TDict_item>(AllOf(oldModel.DictTypes), AllOf(newModel.DictTypes), DictTypes);
    matcher.Match<TProjZmenaEntita, TEntita>(AllOf(oldModel.Entities), AllOf(newModel.Entities), Entities);
    const std::pair<uint8_t, TCompareList*> codeLists[] = {
        {TTrigger::kTrigger, &Triggers}, {TTrigger::kProcedure, &Procedures}, {TTrigger::kView, &Views}};
    for (const auto& [type, list] : codeLists) {
        matcher.Match<TProjZmenaTrigger>(oldParts.CodeObjects(type), newParts.CodeObjects(type), *list);
    }
    PairRoutinesHeldByTriggers(Procedures, Triggers, *this);
    // Text objects of a kind the definition lacks are left out.
    if (const ttyp_sady* definition = newModel.TypeSet()) {
        for (const TTextObjectType* kind : definition->TextObjectTypes.Items()) {
            matcher.Match<TProjZmenaTextObject>(oldParts.TextObjects(kind->TEXTOBJECTTYPE),
                                                newParts.TextObjects(kind->TEXTOBJECTTYPE), TextObjects);
        }
    }

    for (TProjZmenaPredek* item : Entities) {
        auto& entity = static_cast<TProjZmenaEntita&>(*item);
        const TBase* newEntity = entity.NewObject();
        const TBase* oldEntity = entity.OldObject();
        matcher.Match<TProjZmenaAtribut>(oldParts.Attributes(oldEntity), newParts.Attributes(newEntity),
                                         entity.Attributes);
        matcher.Match<TProjZmenaIndex>(oldParts.Indexes(oldEntity), newParts.Indexes(newEntity), entity.Indexes);
        matcher.Match<TProjZmenaAlterKey>(oldParts.AlterKeys(oldEntity), newParts.AlterKeys(newEntity),
                                          entity.AlterKeys);
        for (TProjZmenaPredek* part : entity.Indexes) {
            auto& index = static_cast<TProjZmenaIndex&>(*part);
            index.NewColumns = newParts.IndexColumns(index.NewObject());
            index.OldColumns = oldParts.IndexColumns(index.OldObject());
            index.NewColumnNames = newParts.IndexColumnNames(index.NewObject());
            index.OldColumnNames = oldParts.IndexColumnNames(index.OldObject());
        }
        for (TProjZmenaPredek* part : entity.AlterKeys) {
            auto& key = static_cast<TProjZmenaAlterKey&>(*part);
            key.NewColumns = newParts.AlterKeyColumns(key.NewObject());
            key.OldColumns = oldParts.AlterKeyColumns(key.OldObject());
        }
        if (ttyp_sady* definition = newModel.TypeSet()) {
            PairKeysHeldByColumns(entity, stored_, *definition);
        }
        if (stored_.UniqueIndexIsConstraint()) {
            PairIndexesHeldByColumns(entity, stored_);
        }
    }
}

}  // namespace zentaro
