#include <gtest/gtest.h>

#include "shell/logic/forms/WindowPlacement.h"

namespace zentaro::testing {
namespace {

// Two screens side by side, the left one with a panel of 30 pixels at its top.
const std::vector<Rect> kScreens{{0, 30, 1280, 1024}, {1280, 0, 2560, 1024}};

struct PlacementCase {
    const char* what;
    StoredPlacement stored;
    std::optional<int32_t> width;
    std::optional<int32_t> height;
    std::optional<Point> topLeft;
};

TEST(WindowPlacementTest, TheStoredClientAreaComesBackWhereItLiesOnAScreen) {
    const PlacementCase cases[] = {
        {"as stored", {200, 209, 500, 400}, 500, 400, Point{200, 209}},
        {"on the second screen", {1500, 10, 500, 400}, 500, 400, Point{1500, 10}},
        {"too small a size is the window's own", {200, 209, 20, 400}, std::nullopt, std::nullopt, Point{200, 209}},
        {"size alone", {std::nullopt, std::nullopt, 500, 400}, 500, 400, std::nullopt},
        {"a place without a size", {100, 100, std::nullopt, std::nullopt}, std::nullopt, std::nullopt, Point{100, 100}},
        {"hanging over the bottom", {200, 900, 500, 400}, 500, 400, Point{200, 624}},
        {"hanging over the right edge", {2300, 100, 500, 400}, 500, 400, Point{2060, 100}},
        {"larger than its screen", {1300, 0, 1500, 1200}, 1280, 1024, Point{1280, 0}},
        {"above the left screen's panel: onto the right one", {1100, 10, 500, 400}, 500, 400, Point{1280, 10}},
        {"top edge under the panel", {200, 10, 500, 400}, 500, 400, std::nullopt},
        {"far off", {5000, 5000, 500, 400}, 500, 400, std::nullopt},
        {"a grip's width on the right screen only", {2540, 100, 500, 400}, 500, 400, std::nullopt},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PlacementChoice choice = ChoosePlacement(c.stored, 640, 480, kScreens);
        EXPECT_EQ(choice.width, c.width);
        EXPECT_EQ(choice.height, c.height);
        EXPECT_EQ(choice.topLeft, c.topLeft);
        EXPECT_FALSE(choice.maximized);
    }
}

TEST(WindowPlacementTest, MaximisedAndUnknownScreensPassThrough) {
    StoredPlacement stored{-4000, 70, 500, 400, true};
    EXPECT_TRUE(ChoosePlacement(stored, 640, 480, kScreens).maximized);
    EXPECT_EQ(ChoosePlacement(stored, 640, 480, {}).topLeft, (Point{-4000, 70}));
}

}  // namespace
}  // namespace zentaro::testing
