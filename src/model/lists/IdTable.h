#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/common/OpenTable.h"

namespace zentaro {

// A value by ID: in a table from the lowest ID while the IDs stand close together (as the lists
// give them), hashed beyond. kNone answers for an ID without a value.
template <class V, V kNone>
class IdTable {
public:
    // An empty table over lowest..highest when that range is not far beyond the count; IDs added
    // later just past its end extend it.
    void Reserve(int64_t lowest, int64_t highest, size_t count) {
        Clear();
        if (lowest <= highest && highest - lowest < 4 * static_cast<int64_t>(count) + kSlack) {
            first_ = lowest;
            dense_.assign(static_cast<size_t>(highest - lowest + 1), kNone);
        }
    }

    // Keeps the first value of each ID; false when the ID has one already.
    bool Add(int32_t id, V value) {
        V& slot = Slot(id);
        if (slot != kNone) {
            return false;
        }
        slot = value;
        ++size_;
        return true;
    }

    // Replaces the ID's value (kNone takes it out).
    void Set(int32_t id, V value) {
        V& slot = Slot(id);
        if (slot == kNone && value != kNone) {
            ++size_;
        } else if (slot != kNone && value == kNone) {
            --size_;
        }
        slot = value;
    }

    V Find(int32_t id) const {
        const int64_t offset = int64_t{id} - first_;
        if (offset >= 0 && offset < static_cast<int64_t>(dense_.size()) &&
            dense_[static_cast<size_t>(offset)] != kNone) {
            return dense_[static_cast<size_t>(offset)];
        }
        // The table may have grown over an ID hashed before.
        const V* spread = spread_.Find(id);
        return spread != nullptr ? *spread : kNone;
    }

    // How many IDs have a value.
    size_t Size() const { return size_; }

    void Clear() {
        dense_.clear();
        spread_.Reset();
        size_ = 0;
    }

private:
    static constexpr int64_t kSlack = 1024;

    // IDs widened, so that no ID is the empty key.
    struct Keys {
        static int64_t Empty() { return std::numeric_limits<int64_t>::min(); }
        static bool IsEmpty(int64_t key) { return key == Empty(); }
        static uint64_t Hash(int64_t key) { return static_cast<uint64_t>(key); }
    };

    V& Slot(int32_t id) {
        if (V* spread = spread_.Find(id)) {
            return *spread;
        }
        const int64_t offset = int64_t{id} - first_;
        if (!dense_.empty() && offset >= 0 && offset < static_cast<int64_t>(dense_.size()) + kSlack) {
            if (offset >= static_cast<int64_t>(dense_.size())) {
                dense_.resize(static_cast<size_t>(offset) + 1, kNone);
            }
            return dense_[static_cast<size_t>(offset)];
        }
        return *spread_.Insert(id, kNone).first;
    }

    int64_t first_ = 0;
    std::vector<V> dense_;
    OpenTable<int64_t, V, Keys> spread_;
    size_t size_ = 0;
};

}  // namespace zentaro
