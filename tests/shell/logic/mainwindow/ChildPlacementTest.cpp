#include <gtest/gtest.h>

#include "shell/logic/mainwindow/ChildPlacement.h"

namespace zentaro {
namespace {

TEST(ChildPlacement, NewWindowsCascadeInsideTheVisibleArea) {
    const Rect visible{0, 0, 1000, 700};
    struct Case {
        const char* what;
        std::optional<Rect> last;
        int32_t width;
        int32_t height;
        Rect expected;
    };
    const Case cases[] = {
        {"the first", std::nullopt, 750, 525, {0, 0, 750, 525}},
        {"one step from the last", Rect{0, 0, 750, 525}, 750, 525, {24, 24, 774, 549}},
        {"from wherever the last one is", Rect{100, 50, 400, 300}, 300, 200, {124, 74, 424, 274}},
        {"back to the corner at the bottom", Rect{200, 170, 950, 695}, 750, 525, {0, 0, 750, 525}},
        {"back to the corner at the right", Rect{240, 0, 990, 525}, 750, 525, {0, 0, 750, 525}},
        {"the last scrolled out of sight", Rect{-900, -40, -150, 485}, 750, 525, {0, 0, 750, 525}},
        {"wider than the area", Rect{0, 0, 750, 525}, 1400, 300, {0, 0, 1000, 300}},
        {"a window as large as the area", std::nullopt, 1000, 700, {0, 0, 1000, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NewChildPlace(visible, c.last, c.width, c.height, 24), c.expected);
    }
}

TEST(ChildPlacement, AnAreaWithAnOffsetAndNoRoomAtAll) {
    EXPECT_EQ(NewChildPlace({30, 20, 530, 420}, Rect{30, 20, 330, 220}, 300, 200, 24), (Rect{54, 44, 354, 244}));
    EXPECT_EQ(NewChildPlace({0, 0, 0, 0}, std::nullopt, 300, 200, 24), (Rect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace zentaro
