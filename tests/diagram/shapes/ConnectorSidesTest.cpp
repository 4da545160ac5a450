#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ErdFixture.h"

namespace zentaro::testing {
namespace {

// A hub box "H" of 55 by 50 at (100, 100): its right side runs from (155, 100) to (155, 150).
struct HubFixture : ErdFixture {
    HubFixture() : hub(p.build.Entity("H")) { hubBox = &Box(hub, {100, 100}); }

    // A box of the same size at the point and a relationship from the hub to it.
    tgraph_relace& To(Point at) {
        TEntita& other = p.build.Entity("O");
        Box(other, at);
        return Line(p.build.Relation(hub, other));
    }
    std::vector<int32_t> RightSideYs(const std::vector<tgraph_relace*>& lines) const {
        std::vector<int32_t> ys;
        for (const tgraph_relace* line : lines) {
            ys.push_back(hubBox->AttachPoint(line, false).y);
        }
        return ys;
    }

    TEntita& hub;
    tgraph_entita* hubBox = nullptr;
};

TEST(AttachPoint, OneLineMeetsTheMiddleOfItsSideThreeLie10Apart) {
    HubFixture f;
    tgraph_relace& level = f.To({400, 100});
    f.Draw();
    EXPECT_EQ(f.hubBox->AttachPoint(&level, false), (Point{155, 125}));
    EXPECT_EQ(level.P[0], (Point{155, 125}));

    tgraph_relace& up = f.To({400, 30});
    tgraph_relace& down = f.To({400, 170});
    f.Draw();
    EXPECT_EQ(f.hubBox->Side(side::kRight), (SideBox::SideList{&up, &level, &down}));
    EXPECT_EQ(f.RightSideYs({&up, &level, &down}), (std::vector<int32_t>{115, 125, 135}));
}

TEST(AttachPoint, TheSidesOfABoxSpreadTheirLinesAlongEachSide) {
    HubFixture f;
    tgraph_relace& left = f.To({-300 + 400, 400});
    f.hubBox->MoveTo(400, 400);
    tgraph_relace& top = f.To({400, 100});
    tgraph_relace& bottom1 = f.To({390, 700});
    tgraph_relace& bottom2 = f.To({410, 700});
    f.Draw();
    EXPECT_EQ(f.hubBox->AttachPoint(&left, false), (Point{400, 425}));
    EXPECT_EQ(f.hubBox->AttachPoint(&top, false), (Point{427, 400}));
    EXPECT_EQ(f.hubBox->AttachPoint(&bottom1, false), (Point{422, 450}));
    EXPECT_EQ(f.hubBox->AttachPoint(&bottom2, false), (Point{432, 450}));
    EXPECT_EQ(f.hubBox->AttachPoint(&bottom2, true), (Point{432, 450}));
}

TEST(SideSort, TheLineGoingUpRightTakesTheUpperPoint) {
    HubFixture f;
    tgraph_relace& down = f.To({400, 160});
    tgraph_relace& up = f.To({400, 40});
    f.Draw();
    EXPECT_EQ(f.hubBox->Side(side::kRight), (SideBox::SideList{&up, &down}));
    EXPECT_EQ(f.RightSideYs({&up, &down}), (std::vector<int32_t>{120, 130}));
}

TEST(SideSort, EqualSlopesKeepTheOrderOfTheConnectorList) {
    HubFixture f;
    TEntita& other = f.p.build.Entity("O");
    f.Box(other, {400, 160});
    std::vector<tgraph_relace*> lines;
    for (int i = 0; i < 3; ++i) {
        lines.push_back(&f.Line(f.p.build.Relation(f.hub, other)));
    }
    f.Draw();
    EXPECT_EQ(f.hubBox->Side(side::kRight), (SideBox::SideList{lines[0], lines[1], lines[2]}));
}

// 1 + 1/10000 and 1 + 1/10001 differ in double precision but not in single precision.
TEST(SideSort, SlopesEqualInSinglePrecisionKeepTheirOrder) {
    HubFixture f;
    ASSERT_EQ(SideSlope({127, 125}, {10127, 126}, side::kRight), SideSlope({127, 125}, {10128, 126}, side::kRight));
    tgraph_relace& nearer = f.To({10100, 101});
    tgraph_relace& farther = f.To({10101, 101});
    f.Draw();
    EXPECT_EQ(f.hubBox->Side(side::kRight), (SideBox::SideList{&nearer, &farther}));
}

TEST(SideSort, ABreakPointGivesTheDirectionInPlaceOfTheOtherBox) {
    HubFixture f;
    tgraph_relace& plain = f.To({400, 160});
    tgraph_relace& bent = f.To({400, 400});
    bent.SetBreakPoints({{300, 20}, {460, 300}});
    f.Draw();
    ASSERT_EQ(bent.StartSide(), side::kRight);
    EXPECT_EQ(f.hubBox->Side(side::kRight), (SideBox::SideList{&bent, &plain}));
}

// Short lists sort in place, long ones through an order: both as a stable sort of the pairs, with
// many equal slopes, each way.
TEST(SideSort, ShortAndLongListsSortTheirConnectorsAndSlopesStably) {
    for (const size_t size :
         {size_t{0}, size_t{1}, size_t{2}, size_t{7}, kInsertionSortLimit, kInsertionSortLimit + 1, size_t{200}}) {
        for (const bool descending : {false, true}) {
            // Distinct addresses that are never read.
            std::vector<std::max_align_t> cells(size);
            SideBox::SideList list;
            std::vector<double> slopes;
            uint32_t seed = static_cast<uint32_t>(size) * 7919u + 1;
            for (size_t i = 0; i < size; ++i) {
                seed = seed * 1664525u + 1013904223u;
                list.push_back(reinterpret_cast<TGraph_Base*>(&cells[i]));
                slopes.push_back(0.25 * static_cast<double>((seed >> 16) % 5));
            }
            std::vector<std::pair<double, TGraph_Base*>> expected;
            for (size_t i = 0; i < size; ++i) {
                expected.emplace_back(slopes[i], list[i]);
            }
            std::stable_sort(expected.begin(), expected.end(), [descending](const auto& a, const auto& b) {
                return descending ? a.first > b.first : a.first < b.first;
            });
            SortBySlope(list, slopes, descending);
            std::vector<std::pair<double, TGraph_Base*>> sorted;
            for (size_t i = 0; i < size; ++i) {
                sorted.emplace_back(slopes[i], list[i]);
            }
            EXPECT_EQ(sorted, expected) << size << " connectors, descending " << descending;
        }
    }
}

struct SlopeCase {
    const char* name;
    Point p;
    Point q;
    uint8_t side;
    double slope;
};

class Slope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(Slope, RiseOverRunAcrossTheSidePlusOne) {
    const SlopeCase& c = GetParam();
    EXPECT_EQ(SideSlope(c.p, c.q, c.side), c.slope);
    EXPECT_EQ(SideSlope(c.q, c.p, c.side), c.slope) << "either order";
}

INSTANTIATE_TEST_SUITE_P(Sides, Slope,
                         ::testing::Values(SlopeCase{"Left", {0, 0}, {10, 5}, side::kLeft, 1.5},
                                           SlopeCase{"RightDownwards", {0, 0}, {10, -5}, side::kRight, 0.5},
                                           SlopeCase{"Top", {0, 0}, {5, 10}, side::kTop, 1.5},
                                           SlopeCase{"Bottom", {3, 0}, {0, 12}, side::kBottom, 0.75},
                                           SlopeCase{"StraightAcrossALeftSide", {4, 0}, {4, 9}, side::kLeft, 1.0},
                                           SlopeCase{"SamePoint", {7, 7}, {7, 7}, side::kTop, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SideLists, ASelfLoopSitsOnTheRightAndTheBottomWithSlopeOne) {
    HubFixture f;
    tgraph_relace& loop = f.Line(f.p.build.Relation(f.hub, f.hub));
    tgraph_relace& other = f.To({400, 160});
    f.Draw();
    EXPECT_EQ(f.hubBox->Side(side::kRight), (SideBox::SideList{&loop, &other}));
    EXPECT_EQ(f.hubBox->Side(side::kBottom), (SideBox::SideList{&loop}));
    EXPECT_EQ(loop.Slope(), 1.0);
    EXPECT_EQ(loop.P[0], (Point{155, 120}));
    EXPECT_EQ(loop.P[4], (Point{127, 150}));
}

TEST(SideLists, ABoxWithoutLinesKeepsEmptyListsAndItsMeasuredSize) {
    HubFixture f;
    f.Draw();
    for (uint8_t s = side::kLeft; s <= side::kBottom; ++s) {
        EXPECT_EQ(f.hubBox->SideCount(s), 0);
    }
    f.hubBox->Layout();
    EXPECT_EQ((Point{f.hubBox->W, f.hubBox->H}), (Point{55, 50}));
}

TEST(SideLists, AFreedLineLeavesTheListsOfBothBoxes) {
    HubFixture f;
    tgraph_relace& line = f.To({400, 100});
    tgraph_entita* other = dynamic_cast<tgraph_entita*>(f.context.Shapes().GetItem(1));
    f.Draw();
    ASSERT_EQ(other->SideCount(side::kLeft), 1);
    f.context.FreeObject(&line);
    EXPECT_EQ(f.hubBox->SideCount(side::kRight), 0);
    EXPECT_EQ(other->SideCount(side::kLeft), 0);
}

TEST(SideLists, ALineWhoseOtherEntityIsNotShownIsNotDrawn) {
    HubFixture f;
    TEntita& hidden = f.p.build.Entity("Hidden");
    tgraph_relace& line = f.Line(f.p.build.Relation(f.hub, hidden));
    f.Draw();
    EXPECT_EQ(f.hubBox->SideCount(side::kRight) + f.hubBox->SideCount(side::kBottom), 1);
    EXPECT_FALSE(line.IsRouted());
    EXPECT_EQ(f.context.Recorded().Count("LineTo"), 1) << "only the hub's header rule";
}

}  // namespace
}  // namespace zentaro::testing
