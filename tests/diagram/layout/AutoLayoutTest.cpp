#include "diagram/layout/TAutoLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

// A grid cell as a position: column and row times the cell size.
Point Cell(int32_t column, int32_t row) {
    return {column * TAutoLayout::kCellWidth, row * TAutoLayout::kCellHeight};
}

void LayOut(TProjekt& model, const TSubmodel* submodel) {
    TAutoLayout layout;
    layout.LoadModel(model, submodel);
    layout.Execute();
}

class RecordingObserver : public ProjectObserver {
public:
    bool SaveModel() override { return false; }
    void CloseModel() override {}
    void RebuildDiagram() override { ++rebuilds; }
    void SubmodelViewChanged(const TSubmodel&, ViewChange) override {}
    int rebuilds = 0;
};

// One case: the main model as the builder leaves it, the expected cell of every entity by name.
struct MainModelCase {
    const char* name;
    void (*build)(ModelBuilder&);
    std::map<std::string, Point> expected;
};

class MainModelLayout : public ::testing::TestWithParam<MainModelCase> {};

TEST_P(MainModelLayout, PutsEveryEntityInItsCell) {
    TestProject p;
    GetParam().build(p.build);
    LayOut(p.model, nullptr);
    std::map<std::string, Point> actual;
    for (const TEntita* entity : p.model.Entities.Items()) {
        actual[entity->NAME] = entity->POSITION;
    }
    EXPECT_EQ(actual, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainModelLayout,
    ::testing::Values(
        // The children take the first cells of the ring: below, right, below right, below left.
        MainModelCase{
            "ParentWithFourChildren",
            [](ModelBuilder& b) {
                TEntita& parent = b.Entity("P");
                for (const char* name : {"C1", "C2", "C3", "C4"}) {
                    b.Relation(parent, b.Entity(name));
                }
            },
            {{"P", Cell(2, 1)}, {"C1", Cell(2, 2)}, {"C2", Cell(3, 1)}, {"C3", Cell(3, 2)}, {"C4", Cell(1, 2)}}},
        // Rows of five from column 1, row 1, the last entity first.
        MainModelCase{"NoRelationships",
                      [](ModelBuilder& b) {
                          for (const char* name : {"E1", "E2", "E3", "E4", "E5", "E6", "E7"}) {
                              b.Entity(name);
                          }
                      },
                      {{"E7", Cell(1, 1)},
                       {"E6", Cell(2, 1)},
                       {"E5", Cell(3, 1)},
                       {"E4", Cell(4, 1)},
                       {"E3", Cell(5, 1)},
                       {"E2", Cell(1, 2)},
                       {"E1", Cell(2, 2)}}},
        // Groups side by side in list order, each from row 1; a chain grows downwards and then
        // around; a self relationship joins nothing, so its entity lies below the groups, in rows
        // as wide as the groups.
        MainModelCase{"GroupsChainsAndSelfRelationship",
                      [](ModelBuilder& b) {
                          TEntita& a = b.Entity("A");
                          TEntita& c = b.Entity("C");
                          TEntita& lone = b.Entity("Lone");
                          b.Relation(lone, lone);
                          TEntita& x = b.Entity("X");
                          b.Relation(a, b.Entity("B"));
                          TEntita& y = b.Entity("Y");
                          TEntita& z = b.Entity("Z");
                          b.Relation(x, y);
                          b.Relation(z, y);
                          b.Relation(c, a);
                      },
                      // Group A: A (0,0), B (0,1), C (1,0). Group X: X (0,0), Y (0,1), Z (0,2).
                      {{"A", Cell(1, 1)},
                       {"B", Cell(1, 2)},
                       {"C", Cell(2, 1)},
                       {"X", Cell(3, 1)},
                       {"Y", Cell(3, 2)},
                       {"Z", Cell(3, 3)},
                       {"Lone", Cell(1, 4)}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoLayout, HundredLeavesFillTheRingThenTheFreeCellsAndThenShareTheCentre) {
    TestProject p;
    TEntita& centre = p.build.Entity("Centre");
    std::vector<TEntita*> leaves;
    for (int i = 0; i < 100; ++i) {
        leaves.push_back(&p.build.Entity("L" + std::to_string(i)));
        p.build.Relation(centre, *leaves.back());
    }
    LayOut(p.model, nullptr);

    // Cells before the group is moved so that its bounds start at (1, 1): the centre's (0, 0)
    // lands in (3, 3).
    const std::vector<std::pair<int32_t, int32_t>> ring = {
        {0, 1}, {1, 0}, {1, 1}, {-1, 1}, {-1, 0},  {-1, -1}, {0, -1}, {1, -1}, {-2, 2}, {-1, 2}, {0, 2},  {1, 2},
        {2, 2}, {2, 1}, {2, 0}, {2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {-2, 1}, {-2, 0}, {-2, -1}};
    std::vector<std::pair<int32_t, int32_t>> remaining;  // column by column below and right of the ring
    for (int32_t column = -2; column <= 4; ++column) {
        for (int32_t row = -2; row <= 3; ++row) {
            if (column > 2 || row > 2) {
                remaining.emplace_back(column, row);
            }
        }
    }
    ASSERT_EQ(remaining.size(), 17u);
    EXPECT_EQ(centre.POSITION, Cell(3, 3));
    for (size_t i = 0; i < leaves.size(); ++i) {
        std::pair<int32_t, int32_t> cell{0, 0};
        if (i < ring.size()) {
            cell = ring[i];
        } else if (i < ring.size() + remaining.size()) {
            cell = remaining[i - ring.size()];
        }
        EXPECT_EQ(leaves[i]->POSITION, Cell(cell.first + 3, cell.second + 3)) << leaves[i]->NAME;
    }
}

// A submodel with A, B, C, D and an item for a deleted entity. Shown: A-B, B-C, and A-D, whose
// child D is not in the submodel; hidden: A-C; and C-C.
struct SubmodelFixture {
    TestProject p;
    TSubmodel& sub = p.build.Submodel("Sub");
    TEntita& a = p.build.Entity("A");
    TEntita& b = p.build.Entity("B");
    TEntita& c = p.build.Entity("C");
    TEntita& d = p.build.Entity("D");
    std::map<std::string, Tsubmod_item*> items;

    SubmodelFixture() {
        for (TEntita* entity : {&a, &b, &c}) {
            entity->POSITION = {7, 7};
            items[entity->NAME] = &p.build.Place(sub, *entity, {9, 9});
        }
        Tsubmod_item& gone = p.build.Place(sub, d);
        gone.OBJECTID = 999;
        gone.SetPlacedObject(nullptr);
        p.build.Place(sub, p.build.Relation(a, b));
        p.build.Place(sub, p.build.Relation(b, c));
        p.build.Place(sub, p.build.Relation(a, d));
        p.build.Place(sub, p.build.Relation(a, c)).Visible = false;
        p.build.Place(sub, p.build.Relation(c, c));
    }
};

TEST(AutoLayout, SubmodelWritesOnlyItsItemsAndSkipsHiddenSelfAndDanglingRelationships) {
    SubmodelFixture f;
    LayOut(f.p.model, &f.sub);
    // A (0,0), B below it, C below B (the hidden A-C does not pull C next to A).
    EXPECT_EQ(f.items["A"]->POSITION, Cell(1, 1));
    EXPECT_EQ(f.items["B"]->POSITION, Cell(1, 2));
    EXPECT_EQ(f.items["C"]->POSITION, Cell(1, 3));
    for (const TEntita* entity : {&f.a, &f.b, &f.c}) {
        EXPECT_EQ(entity->POSITION, (Point{7, 7})) << entity->NAME;
    }
}

TEST(AutoLayout, MainModelWritesEntitiesAndLeavesItems) {
    SubmodelFixture f;
    TAutoLayout layout;
    f.p.model.EnsureMainSubmodel();
    layout.LoadModel(f.p.model, f.p.model.Submodels.FindById(0));
    layout.Execute();
    // A-B, B-C, A-D, A-C: B below A, C below B, D right of A.
    EXPECT_EQ(f.a.POSITION, Cell(1, 1));
    EXPECT_EQ(f.b.POSITION, Cell(1, 2));
    EXPECT_EQ(f.c.POSITION, Cell(1, 3));
    EXPECT_EQ(f.d.POSITION, Cell(2, 1));
    for (const auto& [name, item] : f.items) {
        EXPECT_EQ(item->POSITION, (Point{9, 9})) << name;
    }
}

TEST(AutoLayout, RefreshDesignMarksTheModelAndRebuildsItsWindow) {
    TestProject p;
    RecordingObserver window;
    p.model.SetObserver(&window);
    p.model.SetModified(false);
    TAutoLayout layout;
    layout.RefreshDesign(p.model);
    EXPECT_TRUE(p.model.IsModified());
    EXPECT_EQ(window.rebuilds, 1);
    p.model.SetObserver(nullptr);
}

}  // namespace
}  // namespace zentaro::testing
