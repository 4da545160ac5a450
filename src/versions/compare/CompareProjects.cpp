#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/common/Cp1250.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"
#include "versions/compare/ChangeItems.h"
#include "versions/compare/TProjZmenaEntita.h"
#include "versions/compare/TProjZmeny.h"

// The pairing run of the comparison. Every list is paired through a map from the pairing key to
// the old objects built once, and the parts of entities are grouped by entity once per model, so
// two large models compare in time linear in their size.
namespace zentaro {

namespace {

template <class T>
using Groups = std::unordered_map<int32_t, std::vector<T*>>;

template <class T>
std::vector<T*> AllOf(const TTypedList<T>& list) {
    std::vector<T*> all;
    all.reserve(static_cast<size_t>(list.Count()));
    for (T* item : list.Items()) {
        all.push_back(item);
    }
    return all;
}

template <class T, class Key>
Groups<T> GroupBy(const TTypedList<T>& list, Key key) {
    Groups<T> groups;
    for (T* item : list.Items()) {
        groups[static_cast<int32_t>(key(*item))].push_back(item);
    }
    return groups;
}

template <class T>
const std::vector<T*>& NoObjects() {
    static const std::vector<T*> kNone;
    return kNone;
}

template <class T>
const std::vector<T*>& GroupOf(const Groups<T>& groups, int32_t key) {
    const auto it = groups.find(key);
    return it != groups.end() ? it->second : NoObjects<T>();
}

// The parts of an entity; a missing entity has none, so its counterpart's are all added or removed.
template <class T>
const std::vector<T*>& PartsOf(const Groups<T>& groups, const TBase* entity) {
    return entity != nullptr ? GroupOf(groups, entity->ID) : NoObjects<T>();
}

void AppendColumn(std::unordered_map<int32_t, std::string>& texts, std::unordered_map<int32_t, bool>& started,
                  int32_t keyId, const std::string& name) {
    std::string& text = texts[keyId];
    if (started[keyId]) {
        text += ',';
    }
    started[keyId] = true;
    text += name;
}

// What the comparison needs of one model, gathered in one pass over each list.
struct ModelParts {
    explicit ModelParts(const TProjekt& model)
        : attributes(GroupBy(model.Attributes, [](const TAtribut& a) { return a.ENTITYID; })),
          indexes(GroupBy(model.Indexes, [](const TIndex& i) { return i.ENTITYID; })),
          alterKeys(GroupBy(model.AlterKeys, [](const TAlterKey& k) { return k.ENTITYID; })),
          codeObjects(GroupBy(model.Triggers, [](const TTrigger& t) { return t.TYPE; })),
          textObjects(GroupBy(model.TextObjects, [](const TTextObject& t) { return t.TYPE; })) {
        // The texts of TProjekt::GetIndexColumns and GetAlterKeyColumns for every key at once.
        std::unordered_map<int32_t, bool> started;
        for (const TIndex_item* item : model.IndexItems.Items()) {
            AppendColumn(indexColumns, started, item->INDEXID, item->NAME);
        }
        std::unordered_map<int32_t, const TAtribut*> attributeById;
        attributeById.reserve(static_cast<size_t>(model.Attributes.Count()));
        for (const TAtribut* attribute : model.Attributes.Items()) {
            attributeById.emplace(attribute->ID, attribute);
        }
        started.clear();
        for (const TAlterKeyItem* item : model.AlterKeyItems.Items()) {
            const auto attribute = attributeById.find(item->ATTRIBUTEID);
            if (attribute != attributeById.end()) {
                AppendColumn(alterKeyColumns, started, item->ALTERKEYID, attribute->second->COLNAME);
            }
        }
    }

    Groups<TAtribut> attributes;  // by ENTITYID, each in list order
    Groups<TIndex> indexes;
    Groups<TAlterKey> alterKeys;
    Groups<TTrigger> codeObjects;  // by TYPE
    Groups<TTextObject> textObjects;
    std::unordered_map<int32_t, std::string> indexColumns;  // by the key's ID; no items: none
    std::unordered_map<int32_t, std::string> alterKeyColumns;
};

std::string ColumnsOf(const std::unordered_map<int32_t, std::string>& texts, const TBase* key) {
    if (key == nullptr) {
        return {};
    }
    const auto it = texts.find(key->ID);
    return it != texts.end() ? it->second : std::string();
}

// The text on which TProjZmeny::SameObject compares two objects of the class in the mode, into
// key: two objects pair exactly when their keys are equal. False in a mode that pairs nothing.
template <class T>
bool PairingKey(const T& object, uint8_t mode, std::string& key) {
    auto upperTrimmed = [&key](std::string_view text) {
        const std::string_view trimmed = TrimBlanksView(text);
        key.resize(trimmed.size());
        for (size_t i = 0; i < trimmed.size(); ++i) {
            key[i] = static_cast<char>(cp1250::ToUpper(static_cast<unsigned char>(trimmed[i])));
        }
    };
    switch (mode) {
        case TProjZmeny::kByGuid:
            static_assert(sizeof(Guid) == 16);
            key.resize(sizeof(Guid));
            std::memcpy(key.data(), &object.GUID, sizeof(Guid));
            return true;
        case TProjZmeny::kByName:
            if constexpr (std::is_same_v<T, TAtribut>) {
                upperTrimmed(object.GetRoleNameOrName());
            } else {
                upperTrimmed(object.NAME);
            }
            return true;
        case TProjZmeny::kByPhysicalName:
            upperTrimmed(object.GetPhysicalName());
            return true;
        default:
            return false;
    }
}

// Pairs the lists of the comparison, one after another, reusing its map and buffers. Every new
// object in order takes the first old object of its key that no earlier new object took, or
// stands alone; then every old object left over follows, in order.
class Matcher {
public:
    explicit Matcher(TProjZmeny& owner) : owner_(owner) {}

    template <class Item, class T>
    void Match(const std::vector<T*>& olds, const std::vector<T*>& news, TCompareList& out) {
        // The old objects of one key, chained in list order through next_.
        runs_.clear();
        next_.assign(olds.size(), kNone);
        taken_.assign(olds.size(), false);
        for (size_t i = 0; i < olds.size(); ++i) {
            if (PairingKey(*olds[i], owner_.CompareMode, key_)) {
                const auto [run, added] = runs_.try_emplace(key_, Run{i, i});
                if (!added) {
                    next_[run->second.last] = i;
                    run->second.last = i;
                }
            }
        }
        for (T* newObject : news) {
            T* oldObject = nullptr;
            if (PairingKey(*newObject, owner_.CompareMode, key_)) {
                const auto run = runs_.find(key_);
                if (run != runs_.end() && run->second.first != kNone) {
                    const size_t index = run->second.first;
                    run->second.first = next_[index];
                    taken_[index] = true;
                    oldObject = olds[index];
                }
            }
            out.Add(new Item(owner_, newObject, oldObject));
        }
        for (size_t i = 0; i < olds.size(); ++i) {
            if (!taken_[i]) {
                out.Add(new Item(owner_, nullptr, olds[i]));
            }
        }
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    struct Run {
        size_t first;  // the next old object to take; kNone when all are taken
        size_t last;
    };

    TProjZmeny& owner_;
    std::unordered_map<std::string, Run> runs_;
    std::vector<size_t> next_;
    std::vector<bool> taken_;
    std::string key_;
};

template <class T>
void MapById(const TTypedList<T>& list, std::unordered_map<int32_t, DispatchHandle>& map) {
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
    if (!SameProject && CompareMode == kByGuid) {
        CompareMode = kByPhysicalName;
    }
    newModel.RefreshLinks();
    oldModel.RefreshLinks();

    MapById(newModel.DictTypes, newDictTypes_);
    MapById(oldModel.DictTypes, oldDictTypes_);
    if (const TList_typ* types = newModel.DataTypes()) {
        MapById(*types, newDataTypes_);
    }

    const ModelParts newParts(newModel);
    const ModelParts oldParts(oldModel);

    Matcher matcher(*this);
    matcher.Match<TProjZmenaDict>(AllOf(oldModel.DictTypes), AllOf(newModel.DictTypes), DictTypes);
    matcher.Match<TProjZmenaEntita>(AllOf(oldModel.Entities), AllOf(newModel.Entities), Entities);
    const std::pair<uint8_t, TCompareList*> codeLists[] = {
        {TTrigger::kTrigger, &Triggers}, {TTrigger::kProcedure, &Procedures}, {TTrigger::kView, &Views}};
    for (const auto& [type, list] : codeLists) {
        matcher.Match<TProjZmenaTrigger>(GroupOf(oldParts.codeObjects, type), GroupOf(newParts.codeObjects, type),
                                         *list);
    }
    // Text objects of a kind the definition lacks are left out.
    if (const ttyp_sady* definition = newModel.TypeSet()) {
        for (const TTextObjectType* kind : definition->TextObjectTypes.Items()) {
            matcher.Match<TProjZmenaTextObject>(GroupOf(oldParts.textObjects, kind->TEXTOBJECTTYPE),
                                                GroupOf(newParts.textObjects, kind->TEXTOBJECTTYPE), TextObjects);
        }
    }

    for (TProjZmenaPredek* item : Entities) {
        auto& entity = static_cast<TProjZmenaEntita&>(*item);
        const TBase* newEntity = entity.NewObject();
        const TBase* oldEntity = entity.OldObject();
        matcher.Match<TProjZmenaAtribut>(PartsOf(oldParts.attributes, oldEntity),
                                         PartsOf(newParts.attributes, newEntity), entity.Attributes);
        matcher.Match<TProjZmenaIndex>(PartsOf(oldParts.indexes, oldEntity), PartsOf(newParts.indexes, newEntity),
                                       entity.Indexes);
        matcher.Match<TProjZmenaAlterKey>(PartsOf(oldParts.alterKeys, oldEntity),
                                          PartsOf(newParts.alterKeys, newEntity), entity.AlterKeys);
        for (TProjZmenaPredek* part : entity.Indexes) {
            auto& index = static_cast<TProjZmenaIndex&>(*part);
            index.NewColumns = ColumnsOf(newParts.indexColumns, index.NewObject());
            index.OldColumns = ColumnsOf(oldParts.indexColumns, index.OldObject());
        }
        for (TProjZmenaPredek* part : entity.AlterKeys) {
            auto& key = static_cast<TProjZmenaAlterKey&>(*part);
            key.NewColumns = ColumnsOf(newParts.alterKeyColumns, key.NewObject());
            key.OldColumns = ColumnsOf(oldParts.alterKeyColumns, key.OldObject());
        }
    }
}

}  // namespace zentaro
