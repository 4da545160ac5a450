#include <gtest/gtest.h>

#include <QWidget>

#include "diagram/qt/window/TMyHintWindow.h"

namespace zentaro::testing {
namespace {

TEST(HintWindow, ShownAgainOnlyForAnotherObjectOrTextAndHiddenByABlankText) {
    QWidget owner;
    TMyHintWindow hint(owner);
    const ShapeRef customer{graph_kind::kEntity, 1};
    const ShapeRef order{graph_kind::kEntity, 2};

    hint.ShowFor(customer, "Buys things", {10, 10});
    EXPECT_TRUE(hint.Shown());
    EXPECT_EQ(hint.Text(), "Buys things");
    hint.ShowFor(order, "  ", {10, 10});  // another object without a hint
    EXPECT_FALSE(hint.Shown());
    hint.ShowFor(order, "Is bought", {10, 10});  // the same object, another text
    EXPECT_TRUE(hint.Shown());
    hint.ShowFor(order, "", {10, 10});
    EXPECT_FALSE(hint.Shown());
    EXPECT_EQ(hint.Text(), "");
    hint.ShowFor(customer, "Buys things", {10, 10});
    hint.ShowFor({}, "ignored", {});  // nothing under the mouse
    EXPECT_FALSE(hint.Shown());
    EXPECT_EQ(hint.Text(), "Buys things");
}

}  // namespace
}  // namespace zentaro::testing
