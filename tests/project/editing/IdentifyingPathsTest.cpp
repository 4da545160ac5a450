#include <gtest/gtest.h>

#include <vector>

#include "project/editing/MigrationModel.h"
#include "project/editing/ModelEditing.h"

// Paths along identifying relationships: deep chains and stacked diamonds (whose number of
// paths doubles with every level) are walked without a limit on depth and without visiting an
// entity twice.
namespace zentaro::testing {
namespace {

TEST(IdentifyingPaths, ADeepChainIsWalkedToItsEnd) {
    TestProject p;
    std::vector<TEntita*> chain;
    for (int i = 0; i < 5000; ++i) {
        chain.push_back(&p.build.Entity("E"));
        if (i > 0) {
            p.build.Relation(*chain[i - 1], *chain[i]);
        }
    }
    EXPECT_TRUE(IdentifyingPathExists(p.model, chain.front()->ID, chain.back()->ID, 0));
    EXPECT_FALSE(IdentifyingPathExists(p.model, chain.back()->ID, chain.front()->ID, 0));
    EXPECT_TRUE(CheckIdentifyingLoops(p.model));
    p.build.Relation(*chain.back(), *chain.front());
    EXPECT_FALSE(CheckIdentifyingLoops(p.model));
}

TEST(IdentifyingPaths, StackedDiamondsAreWalkedOnceEach) {
    TestProject p;
    TEntita* top = &p.build.Entity("Top");
    TEntita* bottom = top;
    for (int level = 0; level < 64; ++level) {
        TEntita& left = p.build.Entity("L");
        TEntita& right = p.build.Entity("R");
        TEntita& join = p.build.Entity("J");
        p.build.Relation(*bottom, left);
        p.build.Relation(*bottom, right);
        p.build.Relation(left, join);
        p.build.Relation(right, join);
        bottom = &join;
    }
    TEntita& apart = p.build.Entity("Apart");
    EXPECT_FALSE(IdentifyingPathExists(p.model, top->ID, apart.ID, 0));
    EXPECT_TRUE(IdentifyingPathExists(p.model, top->ID, bottom->ID, 0));
    EXPECT_TRUE(CheckIdentifyingLoops(p.model));
    p.build.Relation(*bottom, *top, TRelace::kNonIdentifying);
    EXPECT_TRUE(CheckIdentifyingLoops(p.model));
    p.build.Relation(*bottom, *top);
    EXPECT_FALSE(CheckIdentifyingLoops(p.model));
}

TEST(IdentifyingPaths, OnlyIdentifyingRelationshipsOtherThanTheIgnoredOneCount) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TEntita& b = p.build.Entity("B");
    TEntita& c = p.build.Entity("C");
    TRelace& ab = p.build.Relation(a, b);
    TRelace& ab2 = p.build.Relation(a, b);
    p.build.Relation(b, c, TRelace::kNonIdentifying);
    p.build.Relation(b, c, TRelace::kInformative);

    EXPECT_TRUE(IdentifyingPathExists(p.model, a.ID, b.ID, ab.ID));  // through the second one
    ab2.TYPE = TRelace::kNonIdentifying;
    EXPECT_FALSE(IdentifyingPathExists(p.model, a.ID, b.ID, ab.ID));
    EXPECT_FALSE(IdentifyingPathExists(p.model, a.ID, c.ID, 0));
    // An identifying relationship of an entity to itself would be a loop.
    EXPECT_TRUE(IdentifyingPathExists(p.model, c.ID, c.ID, 0));
    // Entities the model lacks are walked like the others, and never reached from elsewhere.
    EXPECT_FALSE(IdentifyingPathExists(p.model, a.ID, 999, 0));
    EXPECT_FALSE(IdentifyingPathExists(p.model, 999, a.ID, 0));
}

}  // namespace
}  // namespace zentaro::testing
