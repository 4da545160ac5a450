#include "model/automation/ObjectAnchor.h"

#include <new>

namespace zentaro::anchors {
namespace {

// Lies just before the block's anchors, in the same allocation.
struct alignas(16) BlockHead {
    std::atomic<uint32_t> refs{0};
    uint32_t count = 0;
};

static_assert(sizeof(BlockHead) == 16 && sizeof(ObjectAnchor) == 16);
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= alignof(ObjectAnchor));

ObjectAnchor* FirstOf(BlockHead* head) {
    return reinterpret_cast<ObjectAnchor*>(reinterpret_cast<std::byte*>(head) + sizeof(BlockHead));
}

BlockHead* HeadOf(ObjectAnchor& anchor) {
    return reinterpret_cast<BlockHead*>(reinterpret_cast<std::byte*>(&anchor - anchor.slot) - sizeof(BlockHead));
}

void Drop(BlockHead* head, uint32_t references) {
    if (head->refs.fetch_sub(references, std::memory_order_acq_rel) == references) {
        ObjectAnchor* first = FirstOf(head);
        for (uint32_t i = 0; i < head->count; ++i) {
            first[i].~ObjectAnchor();
        }
        head->~BlockHead();
        ::operator delete(static_cast<void*>(head));
    }
}

}  // namespace

ObjectAnchor* MakeBlock(uint32_t count) {
    void* memory = ::operator new (sizeof(BlockHead) + size_t{count} * sizeof(ObjectAnchor));
    auto* head = new (memory) BlockHead;
    head->refs.store(count, std::memory_order_relaxed);
    head->count = count;
    ObjectAnchor* first = FirstOf(head);
    for (uint32_t i = 0; i < count; ++i) {
        new (first + i) ObjectAnchor{nullptr, 0, i};
    }
    return first;
}

void GiveBack(ObjectAnchor& anyOfBlock, uint32_t unused) {
    if (unused > 0) {
        Drop(HeadOf(anyOfBlock), unused);
    }
}

void Retain(ObjectAnchor& anchor) {
    HeadOf(anchor)->refs.fetch_add(1, std::memory_order_relaxed);
}

void Release(ObjectAnchor& anchor) {
    Drop(HeadOf(anchor), 1);
}

}  // namespace zentaro::anchors
