#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zentaro {

// A hash map in one array: linear probing in a power-of-two table at most half full, erasure by
// shifting the following entries back. Keys says which key marks an empty slot (Empty, IsEmpty:
// a key never stored) and hashes a key (Hash; the table spreads the bits itself). For keys looked
// up often and in bulk, where a node-based map costs an allocation per entry and a cache miss per
// look-up.
template <class Key, class Value, class Keys>
class OpenTable {
public:
    // nullptr when absent; valid until the next Insert, Assign, Erase or Reset.
    Value* Find(const Key& key) {
        if (size_ == 0) {
            return nullptr;
        }
        for (size_t at = Home(key);; at = (at + 1) & mask_) {
            if (Keys::IsEmpty(slots_[at].key)) {
                return nullptr;
            }
            if (slots_[at].key == key) {
                return &slots_[at].value;
            }
        }
    }
    const Value* Find(const Key& key) const { return const_cast<OpenTable*>(this)->Find(key); }

    // Adds the key with the value unless it is there: the key's value, and whether it was added.
    std::pair<Value*, bool> Insert(const Key& key, Value value) {
        if ((size_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        size_t at = Home(key);
        while (!Keys::IsEmpty(slots_[at].key)) {
            if (slots_[at].key == key) {
                return {&slots_[at].value, false};
            }
            at = (at + 1) & mask_;
        }
        slots_[at].key = key;
        slots_[at].value = std::move(value);
        ++size_;
        return {&slots_[at].value, true};
    }

    // Adds the key or replaces its value.
    void Assign(const Key& key, Value value) {
        auto [slot, added] = Insert(key, Value{});
        *slot = std::move(value);
    }

    // Whether the key was there.
    bool Erase(const Key& key) {
        if (size_ == 0) {
            return false;
        }
        size_t at = Home(key);
        for (;; at = (at + 1) & mask_) {
            if (Keys::IsEmpty(slots_[at].key)) {
                return false;
            }
            if (slots_[at].key == key) {
                break;
            }
        }
        // Entries after the gap whose home is not between the gap and them move into it.
        for (size_t next = (at + 1) & mask_; !Keys::IsEmpty(slots_[next].key); next = (next + 1) & mask_) {
            const size_t home = Home(slots_[next].key);
            if (((next - home) & mask_) >= ((next - at) & mask_)) {
                slots_[at] = std::move(slots_[next]);
                at = next;
            }
        }
        slots_[at] = Slot{};
        --size_;
        return true;
    }

    size_t Size() const { return size_; }

    // Empties the table, sized for count keys without growing; the array's memory is kept, and
    // the time taken is that of the new size.
    void Reset(size_t count = 0) {
        size_ = 0;
        if (count == 0) {
            slots_.clear();
            return;
        }
        size_t capacity = kLeast;
        while (capacity < 2 * count) {
            capacity *= 2;
        }
        slots_.assign(capacity, Slot{});
        SetCapacity(capacity);
    }

private:
    static constexpr size_t kLeast = 16;

    struct Slot {
        Key key = Keys::Empty();
        Value value{};
    };

    size_t Home(const Key& key) const {
        const auto bits = static_cast<uint64_t>(Keys::Hash(key));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
    }

    void SetCapacity(size_t capacity) {
        mask_ = capacity - 1;
        shift_ = 64;
        for (size_t c = capacity; c > 1; c >>= 1) {
            --shift_;
        }
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        const size_t capacity = old.empty() ? kLeast : old.size() * 2;
        slots_ = std::vector<Slot>(capacity);
        SetCapacity(capacity);
        size_ = 0;
        for (Slot& slot : old) {
            if (!Keys::IsEmpty(slot.key)) {
                Insert(slot.key, std::move(slot.value));
            }
        }
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
    size_t mask_ = 0;
    int shift_ = 64;
};

}  // namespace zentaro
