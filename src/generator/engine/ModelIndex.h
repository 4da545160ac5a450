#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/automation/DispatchHandle.h"

namespace zentaro {

class TAlterKey;
class TAlterKeyItem;
class TAtribut;
class TDict_item;
class TEntita;
class TIndex;
class TIndex_item;
class TProjekt;
class TRelace;
class TTrigger;

// The model's objects as a generation looks them up: grouped by their owner, in model order, and
// by ID, so that no walk scans the whole model for each table. Built once per generation (and
// again after a script macro, which may change the model); objects are held weakly, so one that
// was deleted meanwhile is left out, never read.
class ModelIndex {
public:
    explicit ModelIndex(const TProjekt& model);

    std::vector<TAtribut*> AttributesOf(int32_t entityId) const { return attributes_.Of(entityId); }
    std::vector<TIndex*> IndexesOf(int32_t entityId) const { return indexes_.Of(entityId); }
    std::vector<TIndex_item*> ItemsOfIndex(int32_t indexId) const { return indexItems_.Of(indexId); }
    std::vector<TAlterKey*> AlterKeysOf(int32_t entityId) const { return alterKeys_.Of(entityId); }
    std::vector<TAlterKeyItem*> ItemsOfAlterKey(int32_t alterKeyId) const { return alterKeyItems_.Of(alterKeyId); }
    std::vector<TRelace*> RelationsAsParent(int32_t entityId) const { return asParent_.Of(entityId); }
    std::vector<TRelace*> RelationsAsChild(int32_t entityId) const { return asChild_.Of(entityId); }
    std::vector<TTrigger*> TriggersOf(int32_t entityId) const { return triggers_.Of(entityId); }

    TEntita* Entity(int32_t id) const { return entityById_.Find(id); }
    TAtribut* Attribute(int32_t id) const { return attributeById_.Find(id); }
    TDict_item* DictType(int32_t id) const { return dictTypeById_.Find(id); }

private:
    template <class T>
    class Groups {
    public:
        void Add(int32_t key, const T& object) { groups_[key].push_back(object.GetDispatch()); }
        std::vector<T*> Of(int32_t key) const {
            std::vector<T*> living;
            if (const auto it = groups_.find(key); it != groups_.end()) {
                living.reserve(it->second.size());
                for (const DispatchHandle& handle : it->second) {
                    if (TZNAO* object = handle.Get()) {
                        living.push_back(static_cast<T*>(object));
                    }
                }
            }
            return living;
        }

    private:
        std::unordered_map<int32_t, std::vector<DispatchHandle>> groups_;
    };

    // The first object of each ID, as a lookup by ID in the list finds it.
    template <class T>
    class ById {
    public:
        void Add(const T& object) { byId_.emplace(object.ID, object.GetDispatch()); }
        T* Find(int32_t id) const {
            const auto it = byId_.find(id);
            return it != byId_.end() ? static_cast<T*>(it->second.Get()) : nullptr;
        }

    private:
        std::unordered_map<int32_t, DispatchHandle> byId_;
    };

    Groups<TAtribut> attributes_;
    Groups<TIndex> indexes_;
    Groups<TIndex_item> indexItems_;
    Groups<TAlterKey> alterKeys_;
    Groups<TAlterKeyItem> alterKeyItems_;
    Groups<TRelace> asParent_;
    Groups<TRelace> asChild_;
    Groups<TTrigger> triggers_;
    ById<TEntita> entityById_;
    ById<TAtribut> attributeById_;
    ById<TDict_item> dictTypeById_;
};

}  // namespace zentaro
