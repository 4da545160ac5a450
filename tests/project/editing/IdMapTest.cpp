#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "project/editing/IdMap.h"

// IDs looked up by position while dense, hashed beyond: the same answers as a hash of every ID
// that keeps the first object of each.
namespace zentaro::testing {
namespace {

TEST(IdMap, AnswersAsAHashThatKeepsTheFirstOfEachId) {
    struct Case {
        uint32_t seed;
        int32_t reserved;  // the highest ID Reserve is told of; -1 for none
        int32_t spread;    // IDs drawn below this, a few far ones and negative ones besides
    };
    const Case cases[] = {{1, 200, 250}, {2, 100, 3000}, {3, -1, 500}, {4, 5000, 100}, {5, 0, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        std::mt19937 random(c.seed);
        std::vector<int> objects(600);
        IdMap<int> map;
        if (c.reserved >= 0) {
            map.Reserve(c.reserved, 100);
        }
        std::unordered_map<int32_t, int*> hash;
        for (int& object : objects) {
            const uint32_t draw = random() % 20;
            int32_t id = static_cast<int32_t>(random() % static_cast<uint32_t>(c.spread));
            id = draw == 0 ? -id : (draw == 1 ? id + 100000 : id);
            ASSERT_EQ(map.Add(id, &object), hash.try_emplace(id, &object).second) << id;
            const int32_t probe = static_cast<int32_t>(random() % static_cast<uint32_t>(2 * c.spread)) - c.spread / 4;
            const auto it = hash.find(probe);
            ASSERT_EQ(map.Find(probe), it != hash.end() ? it->second : nullptr) << probe;
        }
        EXPECT_EQ(map.Size(), hash.size());
        for (const auto& [id, object] : hash) {
            EXPECT_EQ(map.Find(id), object) << id;
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
