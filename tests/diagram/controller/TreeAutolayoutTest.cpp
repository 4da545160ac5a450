/*
 * Runs LayOutAsTrees on small models and checks which positions and break points it writes. The
 * ERD tests share one fixture and differ in the submodel they lay out, 0 for the main model or a
 * submodel's ID, which decides where the results are stored. The diagram is built before the
 * layout call, and the expectations then read the model objects rather than the drawn shapes.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "model/objects/TDataFlow.h"
#include "model/objects/TFreetext.h"
#include "model/objects/Tsubmod_item.h"

namespace zentaro::testing {
namespace {

// Parent A above child B, a note and a title block beside them.
struct ErdLayout : ControllerFixture {
    ErdLayout() {
        relation.POINTS = {{400, 400}};
        main = p.model.Submodels.FindById(0);
        noteItem = &p.build.Place(*main, note, {900, 900});
        stampItem = &p.build.Place(*main, stamp, {950, 950});
    }
    // These references are filled by their initialisers in declaration order, before the
    // constructor body runs; the relation needs both entities, so it must stay below them.
    TEntita& a = p.build.Entity("A");
    TEntita& b = p.build.Entity("B");
    TRelace& relation = p.build.Relation(a, b);
    TFreetext& note = p.build.Note("note");
    TRazitko_item& stamp = p.build.TitleBlockItem();
    TSubmodel* main = nullptr;
    Tsubmod_item* noteItem = nullptr;
    Tsubmod_item* stampItem = nullptr;
};

TEST(TreeAutolayout, TheMainModelWritesEntitiesNotesAndTitleBlocksAndDropsBreakPoints) {
    ErdLayout f;
    f.Build();
    const int32_t aHeight = f.Box(f.a).H;
    // Clears the flag that building the model may have set, so the check at the end shows that the
    // layout itself sets it.
    f.p.model.SetModified(false);
    f.controller.LayOutAsTrees(50, DiagramKind::Erd, 0);
    // B hangs under A, twice the spacing below; the note and the title block are trees of their
    // own.
    EXPECT_EQ(f.a.POSITION.y, 5);
    EXPECT_EQ(f.b.POSITION.y, 5 + aHeight + 100);
    EXPECT_EQ(f.b.POSITION.x, f.a.POSITION.x);
    EXPECT_NE(f.noteItem->POSITION, (Point{900, 900}));
    EXPECT_EQ(f.note.POS, f.noteItem->POSITION);
    EXPECT_EQ(f.stamp.POS, f.stampItem->POSITION);
    EXPECT_NE(f.stamp.POS, f.note.POS);
    EXPECT_TRUE(f.relation.POINTS.empty());
    EXPECT_TRUE(f.p.model.IsModified());
}

TEST(TreeAutolayout, ASubmodelWritesAndClearsOnlyItsOwnItems) {
    ErdLayout f;
    TSubmodel& s = f.p.build.Submodel("S");
    Tsubmod_item& aItem = f.p.build.Place(s, f.a, {700, 700});
    Tsubmod_item& bItem = f.p.build.Place(s, f.b, {800, 800});
    Tsubmod_item& line = f.p.build.Place(s, f.relation);
    line.POINTS = {{1, 1}};
    TSubmodel& other = f.p.build.Submodel("Other");
    Tsubmod_item& elsewhere = f.p.build.Place(other, f.relation);
    elsewhere.POINTS = {{2, 2}};
    // A marker position: the layout of a submodel must leave the entity's main-model position
    // alone, just as the relation keeps the one break point set by the fixture.
    f.a.POSITION = {33, 33};
    f.Build(s.ID);
    f.controller.LayOutAsTrees(50, DiagramKind::Erd, s.ID);
    EXPECT_EQ(aItem.POSITION.y, 5);
    EXPECT_GT(bItem.POSITION.y, aItem.POSITION.y);
    EXPECT_TRUE(line.POINTS.empty());
    EXPECT_EQ(elsewhere.POINTS.size(), 1u);
    EXPECT_EQ(f.relation.POINTS.size(), 1u);
    EXPECT_EQ(f.a.POSITION, (Point{33, 33}));
}

TEST(TreeAutolayout, LooseAndDanglingFlowEndsGetBoxesOfTheirOwn) {
    ControllerFixture f;
    TProces& process = f.p.build.Process("P");
    TDataFlow& loose = f.p.build.Flow(process, process);
    loose.FROMOBJTYPE = TDataFlow::kEndLoose;
    loose.TOOBJTYPE = TDataFlow::kEndLoose;
    loose.POINTS = {{300, 300}};
    // A damaged model: the flow ends at a process that is not there.
    TDataFlow& dangling = f.p.build.Flow(process, process);
    dangling.TOID = 999;
    f.p.model.RefreshLinks();
    f.controller.BuildDfdDiagram(0);
    f.controller.RefreshDiagram();
    // With spacing 50 the gap between levels is 100, so the end box starts 100 + 100 = 200 below
    // the start box.
    f.controller.LayOutAsTrees(50, DiagramKind::Dfd, 0);
    // Two 80 x 100 boxes, the start above the end.
    EXPECT_EQ(loose.FROMPOSITION.y + 200, loose.TOPOSITION.y);
    EXPECT_EQ(loose.FROMPOSITION.x, loose.TOPOSITION.x);
    EXPECT_TRUE(loose.POINTS.empty());
    EXPECT_EQ(process.POSITION.y, 5);
    EXPECT_GT(dangling.TOPOSITION.y, process.POSITION.y);
    EXPECT_TRUE(f.p.model.IsModified());
}

}  // namespace
}  // namespace zentaro::testing
