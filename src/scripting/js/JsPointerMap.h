#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zentaro::js {

// A map from non-null addresses (heap objects, anchors) to values in one array: linear probing in
// a power-of-two table at most half full, erasure by shifting the following entries back. The
// engine looks such keys up at every member access and adds and drops them per wrapped object;
// a node-based map costs an allocation per entry and a cache miss per look-up.
template <class Value>
class JsPointerMap {
public:
    // nullptr when absent; valid until the next Assign or Erase.
    Value* Find(const void* key) {
        if (size_ == 0) {
            return nullptr;
        }
        for (size_t at = Home(key);; at = (at + 1) & mask_) {
            if (slots_[at].key == key) {
                return &slots_[at].value;
            }
            if (slots_[at].key == nullptr) {
                return nullptr;
            }
        }
    }
    const Value* Find(const void* key) const { return const_cast<JsPointerMap*>(this)->Find(key); }

    // Adds the key or replaces its value.
    void Assign(const void* key, Value value) {
        if ((size_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        size_t at = Home(key);
        while (slots_[at].key != nullptr && slots_[at].key != key) {
            at = (at + 1) & mask_;
        }
        if (slots_[at].key == nullptr) {
            slots_[at].key = key;
            ++size_;
        }
        slots_[at].value = std::move(value);
    }

    // Whether the key was there.
    bool Erase(const void* key) {
        if (size_ == 0) {
            return false;
        }
        size_t at = Home(key);
        while (slots_[at].key != key) {
            if (slots_[at].key == nullptr) {
                return false;
            }
            at = (at + 1) & mask_;
        }
        // Entries after the gap whose home is not between the gap and them move into it.
        for (size_t next = (at + 1) & mask_; slots_[next].key != nullptr; next = (next + 1) & mask_) {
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

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };

    size_t Home(const void* key) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(key) >> 4;
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        const size_t capacity = old.empty() ? 64 : old.size() * 2;
        slots_ = std::vector<Slot>(capacity);
        mask_ = capacity - 1;
        shift_ = 64;
        for (size_t c = capacity; c > 1; c >>= 1) {
            --shift_;
        }
        size_ = 0;
        for (Slot& slot : old) {
            if (slot.key != nullptr) {
                Assign(slot.key, std::move(slot.value));
            }
        }
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
    size_t mask_ = 0;
    int shift_ = 64;
};

}  // namespace zentaro::js
