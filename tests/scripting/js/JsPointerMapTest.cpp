#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "scripting/js/JsPointerMap.h"

// The engine's map by address answers as a standard map through any mix of additions,
// replacements and erasures, also where keys crowd one part of the table and while it grows.
namespace zentaro::js {
namespace {

TEST(JsPointerMap, AnswersAsAStandardMapThroughEdits) {
    // Keys 16 bytes apart (as heap blocks are) and keys sharing their low bits.
    std::vector<char> arena(1 << 20);
    std::vector<const void*> keys;
    for (size_t i = 0; i < 600; ++i) {
        keys.push_back(&arena[i * 16]);
        keys.push_back(&arena[(i % 40) * 16384 + 16 * (i / 40)]);
    }
    std::mt19937 random(11);
    JsPointerMap<std::string> map;
    std::unordered_map<const void*, std::string> expected;
    for (int step = 0; step < 20000; ++step) {
        const void* key = keys[random() % keys.size()];
        // Additions win early, erasures later: the map fills, empties and refills.
        const bool add = random() % 100 < (step % 6000 < 3000 ? 70u : 30u);
        if (add) {
            const std::string value = "v" + std::to_string(step);
            map.Assign(key, value);
            expected[key] = value;
        } else {
            EXPECT_EQ(map.Erase(key), expected.erase(key) == 1);
        }
        if (step % 250 == 0) {
            ASSERT_EQ(map.Size(), expected.size());
            for (const void* probe : keys) {
                const std::string* found = map.Find(probe);
                const auto wanted = expected.find(probe);
                ASSERT_EQ(found != nullptr, wanted != expected.end()) << "step " << step;
                if (found != nullptr) {
                    ASSERT_EQ(*found, wanted->second);
                }
            }
        }
    }
}

TEST(JsPointerMap, AnEmptyMapFindsAndErasesNothing) {
    JsPointerMap<int> map;
    int key = 0;
    EXPECT_EQ(map.Find(&key), nullptr);
    EXPECT_FALSE(map.Erase(&key));
    map.Assign(&key, 3);
    EXPECT_TRUE(map.Erase(&key));
    EXPECT_EQ(map.Find(&key), nullptr);
    EXPECT_EQ(map.Size(), 0u);
}

}  // namespace
}  // namespace zentaro::js
