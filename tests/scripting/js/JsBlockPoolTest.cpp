#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "scripting/js/JsBlockPool.h"

// The script heap's blocks: every live block keeps its bytes through any mix of allocations,
// resizes across size classes and into and out of malloc's sizes, and releases in any order.
namespace zentaro::js {
namespace {

struct PoolBlock {
    unsigned char* bytes;
    size_t size;
    unsigned char mark;
};

void FillPoolBlock(const PoolBlock& block) {
    std::memset(block.bytes, block.mark, block.size);
}

bool PoolBlockIntact(const PoolBlock& block, size_t upTo) {
    for (size_t i = 0; i < upTo; ++i) {
        if (block.bytes[i] != block.mark) {
            return false;
        }
    }
    return true;
}

TEST(JsBlockPool, LiveBlocksKeepTheirBytesThroughMixedUse) {
    // Sizes around the class steps and the largest pooled size, and malloc's.
    const std::vector<size_t> sizes = {1, 15, 16, 17, 31, 32, 33, 100, 496, 511, 512, 513, 600, 4096, 70000};
    std::mt19937 random(7);
    JsBlockPool pool;
    std::vector<PoolBlock> live;
    unsigned char nextMark = 1;
    for (int step = 0; step < 3000; ++step) {
        const size_t size = sizes[random() % sizes.size()];
        const unsigned action = random() % 3;
        if (action == 0 || live.empty()) {
            PoolBlock block{static_cast<unsigned char*>(pool.Allocate(size)), size, nextMark++};
            ASSERT_NE(block.bytes, nullptr);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block.bytes) % alignof(std::max_align_t), 0u);
            FillPoolBlock(block);
            live.push_back(block);
        } else if (action == 1) {
            PoolBlock& block = live[random() % live.size()];
            auto* resized = static_cast<unsigned char*>(pool.Resize(block.bytes, block.size, size));
            ASSERT_NE(resized, nullptr);
            const size_t kept = std::min(block.size, size);
            block.bytes = resized;
            ASSERT_TRUE(PoolBlockIntact(block, kept)) << block.size << " -> " << size;
            block.size = size;
            FillPoolBlock(block);
        } else {
            const size_t at = random() % live.size();
            pool.Release(live[at].bytes, live[at].size);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        }
        if (step % 100 == 0) {
            for (const PoolBlock& block : live) {
                ASSERT_TRUE(PoolBlockIntact(block, block.size)) << "step " << step;
            }
        }
    }
    for (const PoolBlock& block : live) {
        ASSERT_TRUE(PoolBlockIntact(block, block.size));
        pool.Release(block.bytes, block.size);
    }
}

// The sanitizer's header gives __has_feature where the compiler has none.
#if __has_feature(address_sanitizer) || defined(__SANITIZE_ADDRESS__)
// A use after release is reported as one of malloc's blocks would be.
TEST(JsBlockPool, ReleasedBlocksAreUnaddressable) {
    JsBlockPool pool;
    void* kept = pool.Allocate(40);
    void* released = pool.Allocate(40);
    pool.Release(released, 40);
    EXPECT_TRUE(__asan_address_is_poisoned(released));
    EXPECT_FALSE(__asan_address_is_poisoned(kept));
    EXPECT_EQ(pool.Allocate(40), released);
    EXPECT_FALSE(__asan_address_is_poisoned(released));
}
#endif

}  // namespace
}  // namespace zentaro::js
