/*
 * Serves the small blocks of a script heap from free lists by size class and cuts new ones off 64
 * KiB chunks when a list is empty. Blocks over 512 bytes go straight to malloc and free. No size
 * is stored with a block, so the caller must hand Release and Resize the size it last asked for.
 */
#include "scripting/js/JsBlockPool.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace zentaro::js {

JsBlockPool::~JsBlockPool() {
    for (void* chunk : chunks_) {
        ASAN_UNPOISON_MEMORY_REGION(chunk, kChunk);
        std::free(chunk);
    }
}

void* JsBlockPool::Carve(size_t bytes) {
    if (next_ == nullptr || static_cast<size_t>(end_ - next_) < bytes) {
        // Called from the engine's C code: no exception may leave.
        try {
            // Room in the list comes before malloc, so push_back cannot throw and lose the new
            // chunk. The unused rest of the previous chunk is given up.
            chunks_.reserve(chunks_.size() + 1);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        void* chunk = std::malloc(kChunk);
        if (chunk == nullptr) {
            return nullptr;
        }
        ASAN_POISON_MEMORY_REGION(chunk, kChunk);
        chunks_.push_back(chunk);
        next_ = static_cast<char*>(chunk);
        end_ = next_ + kChunk;
    }
    void* block = next_;
    next_ += bytes;
    return block;
}

void* JsBlockPool::Allocate(size_t size) {
    if (!Pooled(size)) {
        return std::malloc(size);
    }
    // With a granule of 16, the sizes 17 to 32 share class 1 and get 32 bytes.
    const size_t sizeClass = ClassOf(size);
    FreeBlock* block = free_[sizeClass];
    if (block != nullptr) {
        ASAN_UNPOISON_MEMORY_REGION(block, sizeof(FreeBlock));
        free_[sizeClass] = block->next;
        ASAN_POISON_MEMORY_REGION(block, ClassBytes(sizeClass));
        ASAN_UNPOISON_MEMORY_REGION(block, size);
        return block;
    }
    // Only the bytes asked for are addressable: the sanitizer sees a write past them.
    void* carved = Carve(ClassBytes(sizeClass));
    if (carved != nullptr) {
        ASAN_UNPOISON_MEMORY_REGION(carved, size);
    }
    return carved;
}

void JsBlockPool::Release(void* block, size_t size) {
    if (!Pooled(size)) {
        std::free(block);
        return;
    }
    const size_t sizeClass = ClassOf(size);
    ASAN_UNPOISON_MEMORY_REGION(block, sizeof(FreeBlock));
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[sizeClass];
    free_[sizeClass] = freed;
    ASAN_POISON_MEMORY_REGION(block, ClassBytes(sizeClass));
}

void* JsBlockPool::Resize(void* block, size_t oldSize, size_t newSize) {
    if (!Pooled(oldSize) && !Pooled(newSize)) {
        return std::realloc(block, newSize);
    }
    // With that granule, growing from 20 to 30 bytes stays within the same 32, so only the
    // addressable part changes.
    if (Pooled(oldSize) && Pooled(newSize) && ClassOf(oldSize) == ClassOf(newSize)) {
        ASAN_POISON_MEMORY_REGION(block, ClassBytes(ClassOf(newSize)));
        ASAN_UNPOISON_MEMORY_REGION(block, newSize);
        return block;
    }
    void* moved = Allocate(newSize);
    if (moved == nullptr) {
        return nullptr;
    }
    // The smaller size bounds the copy, so shrinking does not write past the new block.
    std::memcpy(moved, block, std::min(oldSize, newSize));
    Release(block, oldSize);
    return moved;
}

}  // namespace zentaro::js
