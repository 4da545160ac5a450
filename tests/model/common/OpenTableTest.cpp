#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/common/OpenTable.h"

// The open table keyed by text answers as a standard map through additions, replacements and
// erasures, with the empty text a key like any other, and again after each reset for fewer or
// more keys.
namespace zentaro::testing {
namespace {

struct TextKeys {
    static std::string_view Empty() { return {}; }
    static bool IsEmpty(std::string_view key) { return key.data() == nullptr; }
    static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
};

TEST(OpenTable, AnswersAsAStandardMapThroughEditsAndResets) {
    struct Case {
        uint32_t seed;
        size_t keyCount;  // drawn from "", "k0", "k1" …
        size_t reset;     // the count the table is reset for first
    };
    const Case cases[] = {{1, 5, 0}, {2, 40, 40}, {3, 700, 10}, {4, 300, 2000}};
    std::vector<std::string> keys;
    OpenTable<std::string_view, int, TextKeys> table;  // one table through every case
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        keys.assign(1, std::string());
        for (size_t i = 0; i + 1 < c.keyCount; ++i) {
            keys.push_back("k" + std::to_string(i));
        }
        std::mt19937 random(c.seed);
        table.Reset(c.reset);
        std::unordered_map<std::string_view, int> expected;
        for (int step = 0; step < 8000; ++step) {
            const std::string_view key = keys[random() % keys.size()];
            switch (random() % 4) {
                case 0:
                    table.Assign(key, step);
                    expected[key] = step;
                    break;
                case 1: {
                    const auto [value, added] = table.Insert(key, step);
                    const auto [wanted, inserted] = expected.try_emplace(key, step);
                    ASSERT_EQ(added, inserted);
                    ASSERT_EQ(*value, wanted->second);
                    break;
                }
                default:
                    ASSERT_EQ(table.Erase(key), expected.erase(key) == 1);
            }
            if (step % 500 == 0) {
                ASSERT_EQ(table.Size(), expected.size());
                for (const std::string& probe : keys) {
                    const int* found = table.Find(probe);
                    const auto wanted = expected.find(probe);
                    ASSERT_EQ(found != nullptr, wanted != expected.end()) << '"' << probe << "\" step " << step;
                    if (found != nullptr) {
                        ASSERT_EQ(*found, wanted->second);
                    }
                }
            }
        }
    }
    table.Reset();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find(""), nullptr);
    EXPECT_FALSE(table.Erase(""));
}

}  // namespace
}  // namespace zentaro::testing
