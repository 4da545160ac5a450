#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace zentaro::js {

// The memory blocks of one script heap. The engine makes and frees many small blocks (strings,
// objects, property tables): those come from size classes carved out of large chunks and go back
// onto a free list of their class; larger ones come from malloc. The chunks go with the pool.
// Blocks are aligned as malloc's are. Free blocks are unaddressable under AddressSanitizer.
class JsBlockPool {
public:
    JsBlockPool() = default;
    ~JsBlockPool();
    JsBlockPool(const JsBlockPool&) = delete;
    JsBlockPool& operator=(const JsBlockPool&) = delete;

    // A block of at least size bytes (size > 0); nullptr when memory is out.
    void* Allocate(size_t size);
    // A block of Allocate(size) (or Resize to size) given back.
    void Release(void* block, size_t size);
    // The block made size bytes long, its first bytes kept; nullptr when memory is out, the block
    // then left as it was.
    void* Resize(void* block, size_t oldSize, size_t newSize);

private:
    static constexpr size_t kGranule = alignof(std::max_align_t);
    static constexpr size_t kLargestPooled = 512;
    static constexpr size_t kChunk = 64 * 1024;

    static bool Pooled(size_t size) { return size <= kLargestPooled; }
    static size_t ClassOf(size_t size) { return (size - 1) / kGranule; }
    static size_t ClassBytes(size_t sizeClass) { return (sizeClass + 1) * kGranule; }
    void* Carve(size_t bytes);

    struct FreeBlock {
        FreeBlock* next;
    };
    std::array<FreeBlock*, kLargestPooled / kGranule> free_{};
    std::vector<void*> chunks_;
    char* next_ = nullptr;  // the unused rest of the newest chunk
    char* end_ = nullptr;
};

}  // namespace zentaro::js
