#include "diagram/layout/TAutolayoutTreeVersion.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zentaro::testing {
namespace {

using Links = std::vector<std::pair<std::string, std::string>>;

// Boxes of 100 x 60 in the order named, the links, the area; where each box ends.
struct TreeCase {
    const char* name;
    std::vector<std::string> boxes;
    Links links;
    std::map<std::string, Point> expected;
    Rect area{5, 5, 2000, 2000};
};

std::map<std::string, Point> LayOut(const TreeCase& c) {
    TAutolayoutTreeVersion layout;
    for (const std::string& box : c.boxes) {
        layout.AddObject(box, 100, 60);
    }
    for (const auto& [first, second] : c.links) {
        layout.AddLink(first, second);
    }
    layout.SetArea(c.area);
    layout.SetSpacing(50);
    EXPECT_TRUE(layout.Execute());
    std::map<std::string, Point> at;
    for (const AutolayoutObject& object : layout.GetObjects()) {
        EXPECT_EQ(object.width, 100);
        EXPECT_EQ(object.height, 60);
        at[object.name] = {object.x, object.y};
    }
    return at;
}

class TreeLayout : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeLayout, PlacesEveryBox) {
    EXPECT_EQ(LayOut(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeLayout,
    ::testing::Values(
        TreeCase{"OneBoxAtTheAreasCorner", {"A"}, {}, {{"A", {5, 5}}}},
        // Two trees of 6,000 each: a row is full beyond round(sqrt(12,000)) = 110.
        TreeCase{"TwoTreesInOneRow", {"A", "B"}, {}, {{"A", {5, 5}}, {"B", {305, 5}}}},
        // Each leaf takes three times its width; the rows are twice the spacing apart.
        TreeCase{"ParentAboveItsLeaves",
                 {"P", "L1", "L2"},
                 {{"P", "L1"}, {"P", "L2"}},
                 {{"P", {155, 5}}, {"L1", {5, 165}}, {"L2", {305, 165}}}},
        // The root is the vertex whose two highest branches differ least: the chain's middle.
        TreeCase{"ChainHangsFromItsMiddle",
                 {"A", "B", "C", "D", "E"},
                 {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "E"}},
                 {{"C", {255, 5}}, {"B", {5, 165}}, {"D", {505, 165}}, {"A", {5, 325}}, {"E", {505, 325}}}},
        // The second link and the self link close cycles: laid out as one link.
        TreeCase{"DuplicateAndSelfLinksAreCrossLinks",
                 {"A", "B"},
                 {{"A", "B"}, {"A", "B"}, {"B", "B"}},
                 {{"A", {5, 5}}, {"B", {5, 165}}}},
        // 400 wide in 200: positions halved about the area's corner.
        TreeCase{"ScaledIntoASmallArea", {"A", "B"}, {}, {{"A", {5, 5}}, {"B", {155, 5}}}, {5, 5, 205, 205}},
        // X1-X2 makes those two the last children of T, the formerly right one first.
        TreeCase{"CrossLinkedBranchesMoveToTheEnd",
                 {"T", "X1", "X2", "X3"},
                 {{"T", "X1"}, {"T", "X2"}, {"T", "X3"}, {"X1", "X2"}},
                 {{"T", {305, 5}}, {"X3", {5, 165}}, {"X2", {305, 165}}, {"X1", {605, 165}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TreeLayoutOrder, ACrossLinkBringsItsEndsSideBySide) {
    const TreeCase c{"",
                     {"T", "A", "B", "A1", "A2", "B1", "B2"},
                     {{"T", "A"}, {"T", "B"}, {"A", "A1"}, {"A", "A2"}, {"B", "B1"}, {"B", "B2"}, {"A2", "B1"}},
                     {}};
    const std::map<std::string, Point> at = LayOut(c);
    // B's branch goes left of A's, B1 to B's right end and A2 to A's left end.
    EXPECT_LT(at.at("B2").x, at.at("B1").x);
    EXPECT_LT(at.at("B1").x, at.at("A2").x);
    EXPECT_LT(at.at("A2").x, at.at("A1").x);
    EXPECT_EQ(at.at("T").y, 5);
    EXPECT_EQ(at.at("A1").y, at.at("B2").y);
}

TEST(TreeLayoutInput, UnknownAndRepeatedNamesAreRefused) {
    TAutolayoutTreeVersion layout;
    layout.AddObject("A", 10, 10);
    EXPECT_THROW(layout.AddLink("A", "nobody"), std::invalid_argument);
    EXPECT_THROW(layout.AddObject("A", 20, 20), std::invalid_argument);
    layout.SetArea({5, 5, 500, 500});
    layout.Execute();
    EXPECT_EQ(layout.GetObjects(), (std::vector<AutolayoutObject>{{"A", 5, 5, 10, 10}}));
}

}  // namespace
}  // namespace zentaro::testing
