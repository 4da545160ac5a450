#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "versions/compare/TProjZmenaPredek.h"

namespace zentaro {

// The memory of a comparison's pairs: made one after another in blocks of 256 KiB and all freed
// at once, instead of one allocation each.
class PairStore {
public:
    PairStore() = default;
    ~PairStore() { Clear(); }
    PairStore(const PairStore&) = delete;
    PairStore& operator=(const PairStore&) = delete;

    template <class Item, class... Args>
    Item* Make(Args&&... args) {
        made_.push_back(nullptr);
        try {
            static_assert(sizeof(Item) <= kBlockSize && alignof(Item) <= alignof(std::max_align_t));
            Item* item = ::new (Allocate(sizeof(Item))) Item(std::forward<Args>(args)...);
            made_.back() = item;
            return item;
        } catch (...) {
            made_.pop_back();
            throw;
        }
    }

    // Destroys every pair made, in the order made, and returns the memory.
    void Clear() {
        for (TProjZmenaPredek* pair : made_) {
            pair->~TProjZmenaPredek();
        }
        made_.clear();
        blocks_.clear();
        used_ = kBlockSize;
    }

private:
    static constexpr size_t kBlockSize = 256 * 1024;
    static constexpr size_t kAlign = alignof(std::max_align_t);

    void* Allocate(size_t size) {
        used_ = (used_ + kAlign - 1) / kAlign * kAlign;
        if (used_ + size > kBlockSize) {
            blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlockSize));
            used_ = 0;
        }
        void* at = blocks_.back().get() + used_;
        used_ += size;
        return at;
    }

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    size_t used_ = kBlockSize;  // of the last block
    std::vector<TProjZmenaPredek*> made_;
};

}  // namespace zentaro
