#include <gtest/gtest.h>

#include "ManagerFixture.h"

namespace zentaro::testing {
namespace {

// The worked example's list, numbered as check-ins number it: R, A, B from A, C and E branches of
// A, D from C, F a new version line from B, G from F.
void AddWorkedExample(TListVerze& list) {
    std::vector<int32_t> ids{0};
    const auto add = [&list, &ids](size_t parent, bool newLine) {
        TVerze& v = *list.AddNew();
        v.IDPARENT = ids[parent];
        list.AssignNumber(v, newLine, 1);
        ids.push_back(v.ID);
    };
    add(0, true);   // 1 R
    add(1, false);  // 2 A
    add(2, false);  // 3 B
    add(2, false);  // 4 C
    add(4, false);  // 5 D
    add(2, false);  // 6 E
    add(3, true);   // 7 F
    add(7, false);  // 8 G
}

// "1.0(1.1(...)) 2.0": each node's number, its children in brackets; "-" marks a collapsed node.
std::string Render(const std::vector<VersionNode>& nodes, const TListVerze& list) {
    std::string text;
    for (const VersionNode& node : nodes) {
        if (!text.empty()) {
            text += " ";
        }
        text += list.FindById(node.versionId)->VERFULL;
        if (!node.expanded) {
            text += "-";
        }
        if (!node.children.empty()) {
            text += "(" + Render(node.children, list) + ")";
        }
    }
    return text;
}

TEST(VersionTree, SortModesAndNewVersionBranches) {
    FakeGlobal global;
    TListVerze list(global);
    AddWorkedExample(list);
    struct Case {
        VersionSortMode mode;
        bool newBranch;
        const char* tree;
    };
    const Case cases[] = {
        {VersionSortMode::ChronoAsc, false, "1.0 1.1 1.2 1.1.1.0 1.1.1.1 1.1.2.0 2.0 2.1"},
        {VersionSortMode::ChronoDesc, true, "2.1 2.0 1.1.2.0 1.1.1.1 1.1.1.0 1.2 1.1 1.0"},
        {VersionSortMode::ByVersion, false, "1.0(1.1(1.2(2.0(2.1)) 1.1.1.0(1.1.1.1) 1.1.2.0))"},
        {VersionSortMode::ByVersion, true, "1.0(1.1(1.2 1.1.1.0(1.1.1.1) 1.1.2.0)) 2.0(2.1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        EXPECT_EQ(Render(BuildVersionTree(list, c.mode, c.newBranch, false), list), c.tree);
    }

    // A parent that is missing, and a loop of parents: every version still shows, once.
    list.FindById(3)->IDPARENT = 99;
    list.FindById(5)->IDPARENT = 6;
    list.FindById(6)->IDPARENT = 5;
    EXPECT_EQ(Render(BuildVersionTree(list, VersionSortMode::ByVersion, false, false), list),
              "1.0(1.1(1.1.1.0)) 1.2(2.0(2.1)) 1.1.1.1(1.1.2.0)");
}

TEST(VersionTree, CollapsedNodesAreStoredAndRestored) {
    ManagerFixture f;
    f.CreateProject();
    TListVerze& list = f.manager->Versions();
    AddWorkedExample(list);  // beside the project's own first version
    f.manager->SetSortMode(VersionSortMode::ByVersion);
    f.manager->SetNewVersionNewBranch(false);
    const int32_t a = list.GetItem(2)->ID;  // 1.1

    // Collapsing waits for "Enable tree encollapsing".
    EXPECT_FALSE(f.manager->SetExpanded(a, false));
    f.manager->SetCollapseEnabled(true);
    EXPECT_TRUE(f.manager->SetExpanded(a, false));
    list.Changed = true;
    ASSERT_TRUE(f.manager->StoreProject());
    EXPECT_TRUE(list.GetItem(2)->TREENODECOLLAPSED);

    for (const bool collapseEnabled : {true, false}) {
        FakeVersionHost host(f.p.global);
        VersionManager reopened(f.p.global, f.settings, host);
        reopened.SetCollapseEnabled(collapseEnabled);
        reopened.SetSortMode(VersionSortMode::ByVersion);
        reopened.SetNewVersionNewBranch(false);
        f.manager.reset();  // the project file is free for the next manager
        ASSERT_TRUE(reopened.OpenProject(f.ProjectFile()));
        EXPECT_EQ(Render(reopened.Tree(), reopened.Versions()),
                  collapseEnabled ? "1.0 1.0(1.1-(1.2(2.0(2.1)) 1.1.1.0(1.1.1.1) 1.1.2.0))"
                                  : "1.0 1.0(1.1(1.2(2.0(2.1)) 1.1.1.0(1.1.1.1) 1.1.2.0))");
    }
}

}  // namespace
}  // namespace zentaro::testing
