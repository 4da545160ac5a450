#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErdFixture.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "diagram/shapes/tgraph_razitko.h"

namespace zentaro::testing {
namespace {

struct PlacedFixture : ErdFixture {
    // The submodel the objects are placed in: the main model, or a submodel "Sales".
    explicit PlacedFixture(bool inSubmodel = false) : submodel(inSubmodel ? p.build.Submodel("Sales") : MainModel()) {
        p.model.IDSUBMOD = submodel.ID;
    }
    tgraph_razitko& TitleBlock(Point at) {
        TRazitko_item& item = p.build.TitleBlockItem(at);
        Tsubmod_item& placement = p.build.Place(submodel, item, at);
        tgraph_razitko& shape = NewGraphObject<tgraph_razitko>(context, view, item, &placement);
        shape.Layout();
        return shape;
    }
    tgraph_freetext& Note(std::string_view text, Point at) {
        TFreetext& note = p.build.Note(text);
        note.POS = at;
        Tsubmod_item& placement = p.build.Place(submodel, note, at);
        tgraph_freetext& shape = NewGraphObject<tgraph_freetext>(context, view, note, &placement);
        shape.Layout();
        return shape;
    }
    std::vector<int32_t> TextOutYs() const {
        std::vector<int32_t> ys;
        for (const auto& call : context.Recorded().Of("TextOut")) {
            ys.push_back(call.args[1]);
        }
        return ys;
    }

    TSubmodel& submodel;
};

TEST(TitleBlock, ListsTheModelsTitleDataInEightRows) {
    PlacedFixture f;
    TRazitko& data = f.p.model.TitleBlock;
    data.PROJECTNAME = "Shop";
    data.MODELNAME = "Orders";
    data.AUTHOR = "Ann";
    data.COMPANY = "Acme";
    data.VERSION = "2";
    data.CREATED = 45000.25;
    data.MODIFIED = 45012.75;
    tgraph_razitko& shape = f.TitleBlock({200, 300});
    EXPECT_EQ(shape.RowTexts(),
              (std::array<std::string, 8>{"PROJECT: Shop", "MODEL: Orders", "SUBMODEL: Main model", "AUTHOR: Ann",
                                          "COMPANY: Acme", "VERSION: 2", "CREATED: day 45000", "UPDATED: day 45012"}));
    EXPECT_EQ(shape.W, 7 * 20 + 10) << "the widest row and 10 more";
    EXPECT_EQ(shape.H, 8 * 13 + 27);

    f.Draw();
    const auto rows = shape.RowTexts();
    EXPECT_EQ(f.Texts(), (std::vector<std::string>(rows.begin(), rows.end())));
    EXPECT_EQ(f.TextOutYs(), (std::vector<int32_t>{302, 318, 334, 350, 366, 382, 398, 414}));
    for (const auto& call : f.context.Recorded().Of("TextOut")) {
        EXPECT_EQ(call.args[0], 205);
    }
    EXPECT_TRUE(f.HasLine({200, 316}, {350, 316}));
    EXPECT_TRUE(f.HasLine({200, 332}, {350, 332}));
    EXPECT_TRUE(f.HasLine({202, 348}, {350, 348}));
    EXPECT_TRUE(f.HasLine({202, 412}, {350, 412}));
    EXPECT_EQ(f.context.Recorded().Count("LineTo"), 7);
    EXPECT_EQ(f.context.Recorded().Of("RoundRect")[0].args, (std::vector<int32_t>{200, 300, 350, 431, 15, 15}));
}

TEST(TitleBlock, ShortTextsGiveTheMinimumWidth) {
    PlacedFixture f;
    f.submodel.NAME = "Main";
    f.p.model.TitleBlock.CREATED = 0;
    f.p.model.TitleBlock.MODIFIED = 0;
    EXPECT_EQ(f.TitleBlock({200, 300}).W, 110) << "every row below 100 units (\"SUBMODEL: Main\" is 98)";
}

TEST(TitleBlock, WidensToItsLongestRowAndStaysWhiteInPrint) {
    PlacedFixture f;
    f.p.model.TitleBlock.COMPANY = "A company with a long name";
    tgraph_razitko& shape = f.TitleBlock({200, 300});
    EXPECT_EQ(shape.W, 7 * 35 + 10);

    f.context.SetShadow(true);
    f.context.SetPrinting(true);
    f.Draw();
    const auto boxes = f.context.Recorded().Of("RoundRect");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].args, (std::vector<int32_t>{204, 304, 459, 435, 15, 15}));
    EXPECT_EQ(boxes[0].brush.color, colors::kBlack);
    EXPECT_EQ(boxes[1].brush.color, colors::kWhite);
}

TEST(TitleBlock, SelectedItsFirstRowIsInverted) {
    PlacedFixture f;
    tgraph_razitko& shape = f.TitleBlock({200, 300});
    f.context.Selection().SetFocus(&shape);
    f.Draw();
    const auto rows = f.context.Recorded().Of("TextOut");
    EXPECT_EQ(rows[0].brush, (BrushState{colors::kBlack, BrushStyle::Solid}));
    EXPECT_EQ(rows[0].font.color, colors::kWhite);
    EXPECT_EQ(rows[1].brush, (BrushState{colors::kWhite, BrushStyle::Solid}));
    EXPECT_EQ(rows[1].font.color, colors::kBlack);
}

TEST(TitleBlock, TheHintIsTheModelsDescription) {
    PlacedFixture f;
    f.p.model.TitleBlock.DESCRIPTION = {"All orders"};
    EXPECT_EQ(f.TitleBlock({200, 300}).GetHint(210, 310), "All orders\r\n");
}

struct TitleBlockNoteMoveCase {
    const char* name;
    bool inSubmodel;
};

class PlacedNoteMove : public ::testing::TestWithParam<TitleBlockNoteMoveCase> {};

// The placement keeps the clamped corner; in the main model the object keeps it too.
TEST_P(PlacedNoteMove, ReachesThePlacementAndInTheMainModelTheObject) {
    PlacedFixture f(GetParam().inSubmodel);
    tgraph_razitko& stamp = f.TitleBlock({200, 300});
    tgraph_freetext& note = f.Note("Remember", {50, 60});
    TRazitko_item& item = *stamp.Item();
    TFreetext& text = *note.Note();

    stamp.MoveTo(-5, 400);
    note.MoveTo(70, 0);
    EXPECT_EQ(stamp.Placement()->POSITION, (Point{1, 400}));
    EXPECT_EQ(note.Placement()->POSITION, (Point{70, 1}));
    const bool main = !GetParam().inSubmodel;
    EXPECT_EQ(item.POS, (main ? Point{1, 400} : Point{200, 300}));
    EXPECT_EQ(text.POS, (main ? Point{70, 1} : Point{50, 60}));
    EXPECT_TRUE(f.context.Modified());
}

INSTANTIATE_TEST_SUITE_P(Submodels, PlacedNoteMove,
                         ::testing::Values(TitleBlockNoteMoveCase{"MainModel", false},
                                           TitleBlockNoteMoveCase{"Submodel", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Note, MeasuresItsLines) {
    PlacedFixture f;
    EXPECT_EQ((Point{f.Note("", {10, 10}).W, f.Note("", {10, 10}).H}), (Point{63, 66}));
    tgraph_freetext& wide = f.Note("short\r\nthis line is rather long", {10, 10});
    EXPECT_EQ(wide.W, 7 * 24 + 13);
    EXPECT_EQ(wide.H, 66);
    tgraph_freetext& tall = f.Note("1\r\n2\r\n3\r\n4\r\n5", {10, 10});
    EXPECT_EQ(tall.H, 13 * 5 + 2 + 16);
}

TEST(Note, AUserSizeSurvivesNewTextUntilTheSizeIsRecalculated) {
    PlacedFixture f;
    tgraph_freetext& note = f.Note("Hello", {10, 10});
    note.Resize(120, 8);
    EXPECT_EQ(note.Placement()->CORRECTION, (Point{120, 10}));
    note.Note()->TEXT = {"a much longer line of text than before"};
    note.Layout();
    EXPECT_EQ((Point{note.W, note.H}), (Point{120, 10}));
    note.RecalcSize();
    EXPECT_EQ(note.Placement()->CORRECTION, (Point{0, 0}));
    EXPECT_EQ(note.W, 7 * 38 + 13);

    Tsubmod_item& placement = *note.Placement();
    placement.CORRECTION = {90, 70};
    tgraph_freetext& again = NewGraphObject<tgraph_freetext>(f.context, f.view, *note.Note(), &placement);
    again.Layout();
    EXPECT_EQ((Point{again.W, again.H}), (Point{90, 70}));
}

struct FrameCase {
    const char* name;
    bool printing;
    bool printColor;
    bool onScreen;
    bool onPaper;
    bool framed;
    Color fill;
};

class NoteFrame : public ::testing::TestWithParam<FrameCase> {};

// The note at (10, 20) is 63 by 66: right edge 73, top 20.
TEST_P(NoteFrame, DrawnWhereItsFlagsAskAndWhiteInBlackAndWhitePrint) {
    PlacedFixture f;
    const FrameCase& c = GetParam();
    tgraph_freetext& note = f.Note("", {10, 20});
    note.Note()->FrameOnMonitor = c.onScreen;
    note.Note()->FrameOnPrinter = c.onPaper;
    note.Placement()->COLOR = 0xC0FFC0;
    f.context.SetPrinting(c.printing);
    f.context.FixedSettings().printColor = c.printColor;
    f.Draw();
    const auto& recorded = f.context.Recorded();
    EXPECT_EQ(recorded.Count("Rectangle"), c.framed ? 1 : 0);
    EXPECT_EQ(recorded.Count("FillRect"), c.framed ? 0 : 1);
    const auto box = c.framed ? recorded.Of("Rectangle")[0] : recorded.Of("FillRect")[0];
    EXPECT_EQ(box.args, (std::vector<int32_t>{10, 20, 73, 86}));
    EXPECT_EQ(box.brush.color, c.fill);
    if (c.framed && c.printing) {
        EXPECT_TRUE(f.HasLine({63, 20}, {73, 30}));
    } else if (c.framed) {
        EXPECT_TRUE(f.HasLine({62, 20}, {72, 30}));
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, NoteFrame,
                         ::testing::Values(FrameCase{"Screen", false, false, true, false, true, 0xC0FFC0},
                                           FrameCase{"ScreenWithoutFrame", false, false, false, true, false, 0xC0FFC0},
                                           FrameCase{"Paper", true, false, false, true, true, colors::kWhite},
                                           FrameCase{"PaperWithoutFrame", true, true, true, false, false, 0xC0FFC0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Note, WritesItsLinesInsideTheFrameAndShowsItsHandleWhenSelected) {
    PlacedFixture f;
    tgraph_freetext& note = f.Note("first\r\nsecond", {10, 20});
    f.context.Selection().SetFocus(&note);
    f.Draw();
    // The text area lies 5 in from the left, right and bottom and 11 below the top.
    EXPECT_EQ(f.TextCall("first")->args, (std::vector<int32_t>{15, 31, 68, 81, 17, 32}));
    EXPECT_EQ(f.TextCall("second")->args, (std::vector<int32_t>{15, 31, 68, 81, 17, 45}));
    const auto& last = f.context.Recorded().calls.back();
    EXPECT_EQ(last.op, "Rectangle");
    EXPECT_EQ(last.args, (std::vector<int32_t>{68, 81, 73, 86}));
    EXPECT_EQ(last.brush.color, colors::kBlack);
}

}  // namespace
}  // namespace zentaro::testing
