#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "model/lists/IdTable.h"

// IDs looked up in a table while close together, hashed beyond: the same answers as a hash of
// every ID that keeps the first value of each, also where values are replaced or taken out.
namespace zentaro::testing {
namespace {

TEST(IdTable, AnswersAsAHashThatKeepsTheFirstOfEachId) {
    struct Case {
        uint32_t seed;
        int64_t lowest;  // the range Reserve is told of; none when lowest > highest
        int64_t highest;
        int32_t spread;  // IDs drawn below this, a few far ones and negative ones besides
    };
    const Case cases[] = {{1, 0, 200, 250},  {2, 0, 100, 3000}, {3, 1, 0, 500},
                          {4, 0, 5000, 100}, {5, 0, 0, 2000},   {6, -300, 40, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        std::mt19937 random(c.seed);
        std::vector<int> objects(600);
        IdTable<int*, nullptr> table;
        table.Reserve(c.lowest, c.highest, 100);
        std::unordered_map<int32_t, int*> hash;
        for (int& object : objects) {
            const uint32_t draw = random() % 20;
            int32_t id = static_cast<int32_t>(random() % static_cast<uint32_t>(c.spread));
            id = draw == 0 ? -id : (draw == 1 ? id + 100000 : id);
            if (draw == 2) {
                // Replaced, or taken out.
                int* value = random() % 2 == 0 ? &object : nullptr;
                table.Set(id, value);
                if (value != nullptr) {
                    hash[id] = value;
                } else {
                    hash.erase(id);
                }
            } else {
                ASSERT_EQ(table.Add(id, &object), hash.try_emplace(id, &object).second) << id;
            }
            const int32_t probe = static_cast<int32_t>(random() % static_cast<uint32_t>(2 * c.spread)) - c.spread / 4;
            const auto it = hash.find(probe);
            ASSERT_EQ(table.Find(probe), it != hash.end() ? it->second : nullptr) << probe;
        }
        EXPECT_EQ(table.Size(), hash.size());
        for (const auto& [id, object] : hash) {
            EXPECT_EQ(table.Find(id), object) << id;
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
