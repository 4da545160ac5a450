/*
 * Holds PaintIndex against a plain scan over the same areas, which is slow but easy to trust as
 * the expected answer. Build takes areas tagged with item numbers, plus a list of items that
 * belong to each result, and Find returns the items for a rectangle. The random contents and
 * searches use fixed seeds, so a failure can be repeated. A second test checks small results by
 * hand and builds the same index again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "diagram/objects/PaintIndex.h"

namespace zentaro::testing {
namespace {

// What a search must find: every item with an area meeting the rectangle, edges included.
std::vector<uint32_t> FoundByScan(const std::vector<PaintIndex::Area>& areas, const std::vector<uint32_t>& everywhere,
                                  const Rect& rect) {
    std::vector<uint32_t> found = everywhere;
    for (const PaintIndex::Area& a : areas) {
        if (a.box.left <= rect.right && rect.left <= a.box.right && a.box.top <= rect.bottom &&
            rect.top <= a.box.bottom) {
            found.push_back(a.item);
        }
    }
    // An item can have several areas in the rectangle and would then be listed more than once.
    // Sorting first lets unique drop the repeats, and leaves the ascending order that Find must
    // deliver too, as the vectors are compared element by element.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Boxes, long thin lines across the whole plane, several areas per item and items found
// everywhere, searched with rectangles from a point to more than the plane.
TEST(PaintIndexSearch, FindsWhatAScanOfEveryAreaFinds) {
    // One pass in five adds an item found everywhere instead of an area, so 15 gives 12 areas, 17
    // gives 14 and 5000 gives 4000.
    for (const int count : {0, 1, 15, 17, 300, 5000}) {
        std::mt19937 random(static_cast<uint32_t>(count));
        // Both 0 and n can come out, hence the n + 1. An n of -1 would divide by zero.
        const auto upTo = [&](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n + 1)); };
        std::vector<PaintIndex::Area> areas;
        std::vector<uint32_t> everywhere;
        for (int i = 0; i < count; ++i) {
            // Three passes in a row share an item, which gives it up to three areas.
            const auto item = static_cast<uint32_t>(i / 3);
            const int32_t x = upTo(20000) - 1000;
            const int32_t y = upTo(20000) - 1000;
            switch (i % 5) {
                case 0:
                    areas.push_back({{x, y, x + upTo(300), y + upTo(300)}, item});
                    break;
                case 1:
                    areas.push_back({{x, -1000, x + 2, 19000}, item});
                    break;
                case 2:
                    areas.push_back({{-1000, y, 19000, y}, item});
                    break;
                case 3:
                    areas.push_back({{x, y, x, y}, item});
                    break;
                default:
                    // Numbers from count upwards cannot clash with the items that have areas, as
                    // those stay below count.
                    everywhere.push_back(static_cast<uint32_t>(count + i));
                    break;
            }
        }
        PaintIndex index;
        index.Build(areas, everywhere);
        // Seeded anew for each count, so all sizes face the same 200 rectangles.
        std::mt19937 searches(7);
        for (int s = 0; s < 200; ++s) {
            const int32_t x = static_cast<int32_t>(searches() % 22000) - 2000;
            const int32_t y = static_cast<int32_t>(searches() % 22000) - 2000;
            const int32_t w = s % 10 == 0 ? 30000 : static_cast<int32_t>(searches() % 1500);
            const int32_t h = s % 7 == 0 ? 0 : static_cast<int32_t>(searches() % 1000);
            const Rect rect{x, y, x + w, y + h};
            ASSERT_EQ(index.Find(rect), FoundByScan(areas, everywhere, rect))
                << count << " areas, search " << s << " at " << x << "," << y;
        }
    }
}

// A search after a rebuild finds only what the new contents hold.
TEST(PaintIndexSearch, ARebuildReplacesTheContents) {
    PaintIndex index;
    index.Build({{{0, 0, 10, 10}, 4}, {{5, 5, 20, 20}, 4}, {{30, 30, 40, 40}, 9}}, {2});
    // The rectangle lies in both areas of item 4, which is still reported once; item 2 comes from
    // the list of items found everywhere.
    EXPECT_EQ(index.Find({8, 8, 9, 9}), (std::vector<uint32_t>{2, 4}));
    // Item 9 is met only at the corner (30, 30), which counts because edges are included.
    EXPECT_EQ(index.Find({10, 10, 30, 30}), (std::vector<uint32_t>{2, 4, 9}));
    index.Build({{{30, 30, 40, 40}, 1}}, {});
    EXPECT_EQ(index.Find({0, 0, 100, 100}), (std::vector<uint32_t>{1}));
    index.Build({}, {});
    EXPECT_TRUE(index.Find({0, 0, 100, 100}).empty());
}

}  // namespace
}  // namespace zentaro::testing
