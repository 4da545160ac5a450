#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/automation/DispatchHandle.h"
#include "model/automation/TZNAO.h"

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
    // The lookups by ID refer to the groups' handles.
    ModelIndex(const ModelIndex&) = delete;
    ModelIndex& operator=(const ModelIndex&) = delete;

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
    // The groups lie one after the other in one array, each in model order.
    template <class T>
    class Groups {
    public:
        // positions, when given, gets where each item (in the order of items) stands here.
        template <class Items, class KeyOf>
        void Build(const Items& items, KeyOf keyOf, std::vector<uint32_t>* positions = nullptr) {
            TZNAO::AnchorAll(items);
            for (const T* item : items) {
                ++ranges_[keyOf(*item)].end;
            }
            uint32_t offset = 0;
            for (auto& entry : ranges_) {
                Range& range = entry.second;
                range.begin = offset;
                offset += range.end;
                range.end = range.begin;
            }
            handles_.resize(offset);
            if (positions != nullptr) {
                positions->reserve(offset);
            }
            for (const T* item : items) {
                const uint32_t at = ranges_.find(keyOf(*item))->second.end++;
                handles_[at] = item->GetDispatch();
                if (positions != nullptr) {
                    positions->push_back(at);
                }
            }
        }
        const std::vector<DispatchHandle>& Handles() const { return handles_; }
        std::vector<T*> Of(int32_t key) const {
            std::vector<T*> living;
            if (const auto it = ranges_.find(key); it != ranges_.end()) {
                living.reserve(it->second.end - it->second.begin);
                for (uint32_t i = it->second.begin; i < it->second.end; ++i) {
                    if (TZNAO* object = handles_[i].Get()) {
                        living.push_back(static_cast<T*>(object));
                    }
                }
            }
            return living;
        }

    private:
        struct Range {
            uint32_t begin = 0;
            uint32_t end = 0;
        };
        std::unordered_map<int32_t, Range> ranges_;
        std::vector<DispatchHandle> handles_;
    };

    // The first object of each ID, as a lookup by ID in the list finds it: sorted by ID, model
    // order kept among equal IDs. Each entry is the place of the object's handle, kept here or by
    // the object's groups (no second handle per object).
    template <class T>
    class ById {
    public:
        template <class Items>
        void Build(const Items& items) {
            TZNAO::AnchorAll(items);
            std::vector<uint32_t> positions;
            for (const T* item : items) {
                positions.push_back(static_cast<uint32_t>(own_.size()));
                own_.push_back(item->GetDispatch());
            }
            Build(items, positions, own_);
        }
        // handles[positions[i]] is the handle of the i-th item.
        template <class Items>
        void Build(const Items& items, const std::vector<uint32_t>& positions,
                   const std::vector<DispatchHandle>& handles) {
            handles_ = &handles;
            byId_.reserve(positions.size());
            size_t i = 0;
            for (const T* item : items) {
                byId_.emplace_back(item->ID, positions[i++]);
            }
            const auto idLess = [](const Entry& a, const Entry& b) { return a.first < b.first; };
            if (!std::is_sorted(byId_.begin(), byId_.end(), idLess)) {
                std::stable_sort(byId_.begin(), byId_.end(), idLess);
            }
        }
        T* Find(int32_t id) const {
            const auto it = std::lower_bound(byId_.begin(), byId_.end(), id,
                                             [](const Entry& e, int32_t value) { return e.first < value; });
            return it != byId_.end() && it->first == id ? static_cast<T*>((*handles_)[it->second].Get()) : nullptr;
        }

    private:
        using Entry = std::pair<int32_t, uint32_t>;
        std::vector<Entry> byId_;
        std::vector<DispatchHandle> own_;
        const std::vector<DispatchHandle>* handles_ = nullptr;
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
