#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/TempFolder.h"
#include "support/project/FakeGlobal.h"
#include "versions/list/TListVerze.h"

namespace zentaro::testing {
namespace {

// A version saved from another (by NAME; none for the first) and numbered as the manager does.
struct Step {
    const char* name;
    const char* from;
    bool newLine;
    // Expected.
    int32_t level;
    const char* number;  // VERMAJOR.VERMINOR
    int32_t newVerNum;
    const char* full;
};

class Numbering : public ::testing::Test {
protected:
    void Build(std::initializer_list<Step> steps, int32_t start) {
        for (const Step& step : steps) {
            TVerze& v = *list.AddNew();
            v.NAME = step.name;
            v.IDPARENT = step.from != nullptr ? ids.at(step.from) : 0;
            ids[step.name] = v.ID;
            list.Changed = false;
            list.AssignNumber(v, step.newLine, start);
            SCOPED_TRACE(step.name);
            EXPECT_EQ(v.LEVEL, step.level);
            EXPECT_EQ(Format("%d.%d", v.VERMAJOR, v.VERMINOR), step.number);
            EXPECT_EQ(v.NEWVERNUM, step.newVerNum);
            EXPECT_EQ(v.VERFULL, step.full);
            EXPECT_EQ(list.GetFullVersionText(v), step.full);
            // The first version leaves Changed to the caller.
            EXPECT_EQ(list.Changed, step.from != nullptr);
        }
    }
    int32_t Id(const char* name) const { return ids.at(name); }

    FakeGlobal global;
    TListVerze list{global};
    std::map<std::string, int32_t> ids;
};

TEST_F(Numbering, LinesBranchesAndNewVersionsFromOne) {
    Build(
        {
            {"R", nullptr, true, 0, "1.0", 1, "1.0"},
            {"A", "R", false, 0, "1.1", 0, "1.1"},
            {"B", "A", false, 0, "1.2", 0, "1.2"},
            {"C", "A", false, 1, "1.0", 0, "1.1.1.0"},
            {"D", "C", false, 0, "1.1", 0, "1.1.1.1"},
            {"E", "A", false, 2, "2.0", 0, "1.1.2.0"},
            {"F", "B", true, 0, "2.0", 2, "2.0"},
            {"G", "F", false, 0, "2.1", 0, "2.1"},
            // A new line never counts as a branch: the next version from B continues its line.
            {"H", "B", false, 0, "1.3", 0, "1.3"},
        },
        1);

    EXPECT_EQ(list.MaxNewVersionNumber(), 2);
    for (const char* leaf : {"D", "E", "G", "H"}) {
        EXPECT_TRUE(list.IsLeaf(Id(leaf))) << leaf;
    }
    for (const char* inner : {"R", "A", "B", "C", "F"}) {
        EXPECT_FALSE(list.IsLeaf(Id(inner))) << inner;
    }
    EXPECT_EQ(list.Relation(Id("R"), Id("D")), 0);
    EXPECT_EQ(list.Relation(Id("D"), Id("R")), 1);
    EXPECT_EQ(list.Relation(Id("A"), Id("G")), 0);  // across a new line
    EXPECT_EQ(list.Relation(Id("B"), Id("C")), 2);  // siblings
    EXPECT_EQ(list.Relation(Id("A"), Id("A")), 2);
    EXPECT_EQ(list.GetCaption(*list.FindById(Id("D"))), "1.1.1.1  D");
}

TEST_F(Numbering, ProjectStartedAtZero) {
    Build(
        {
            {"R", nullptr, true, 0, "0.0", 0, "0.0"},
            {"A", "R", false, 0, "0.1", 0, "0.1"},
            {"B", "R", false, 1, "1.0", 0, "0.0.1.0"},
            {"N", "A", true, 0, "1.0", 1, "1.0"},
        },
        0);
    EXPECT_EQ(list.MaxNewVersionNumber(), 1);
}

TEST(VersionFileName, EightDigitsFromTheRandomSourceSkippingNamesInUse) {
    FakeGlobal global;
    TListVerze list(global);
    TempFolder folder;
    WriteFile(folder / "01234567.DV2", "taken");
    global.rng.values = {1234567, 42};

    EXPECT_EQ(list.MakeVersionFileName(folder.Path()), "00000042.DV2");
    EXPECT_EQ(global.rng.requests, (std::vector<int32_t>{10000000, 10000000}));

    list.FileName = folder / "project.dp2";
    global.rng.values = {9999999};
    EXPECT_EQ(list.NewVersionFileName(), "09999999.DV2");
}

}  // namespace
}  // namespace zentaro::testing
