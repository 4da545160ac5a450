/*
 * Checks size, texts, drawing and look-up of the data store, terminator and process shapes. The
 * model object keeps position, user size and colour in POSITION, CORRECTION and COLOR; moving or
 * resizing a shape writes the first two back and marks the context as modified. Layout measures
 * the shape by its name unless the object holds a user size, and Draw paints on a recording canvas
 * whose calls the tests read. An image takes its texts from the object its PARENTID leads to. The
 * expected numbers rest on the fake text metrics and the minimum sizes, so changing either shifts
 * many of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DfdFixture.h"
#include "project/dfd/DfdObjects.h"

namespace zentaro::testing {
namespace {

// A shape of that kind not yet laid out; an image shows an original on level 7.
tgraph_shape_dfd& Unlaid(DfdFixture& f, int kind, const char* name, const char* number = "", bool image = false) {
    // The number and the image flag matter only for a process; the other two kinds ignore them.
    TProjekt& model = f.p.model;
    switch (kind) {
        case graph_kind::kDataStore:
            return NewGraphObject<tgraph_DataStore>(f.context, model, f.p.build.DataStore(name));
        case graph_kind::kTerminator:
            return NewGraphObject<tgraph_terminator>(f.context, model, f.p.build.Terminator(name));
        default: {
            TProces& process = f.p.build.Process(image ? "stale name" : name);
            process.NumberText = number;
            if (image) {
                // The original is built second and gets the name under test, and the image is tied
                // to it by ID. The original itself gets no shape.
                process.PARENTID = f.p.build.Process(name, 7).ID;
            }
            return NewGraphObject<tgraph_Proces>(f.context, model, process);
        }
    }
}

// w0 and h0 are the size a new shape has before its first Layout, w and h the size after it.
struct DfdSizeCase {
    const char* name;
    int kind;
    const char* text;
    const char* number;
    bool image;
    int32_t w0;
    int32_t h0;
    int32_t w;
    int32_t h;
};

class DfdSize : public ::testing::TestWithParam<DfdSizeCase> {};

// 7 units a byte, 13 high. A process caption is its number, a line break and its name, wrapped at
// 100 and again at the side of a square of the same area (at least 70), then grown by the square
// root of 2 and by 1.1 across and 1.2 down.
TEST_P(DfdSize, MeasuredByTheNameOfTheOriginal) {
    DfdFixture f;
    const DfdSizeCase& c = GetParam();
    tgraph_shape_dfd& shape = Unlaid(f, c.kind, c.text, c.number, c.image);
    // Read before Layout, so this is the starting size of the kind and does not depend on the
    // name.
    EXPECT_EQ(shape.W, c.w0);
    EXPECT_EQ(shape.H, c.h0);
    shape.Layout();
    EXPECT_EQ(shape.W, c.w);
    EXPECT_EQ(shape.H, c.h);
}

constexpr int kStore = graph_kind::kDataStore;
constexpr int kTerminator = graph_kind::kTerminator;
constexpr int kProcess = graph_kind::kProcess;

// A store or terminator is its text plus 5 wide, but at least 60: 16 bytes of 7 give 112 + 5 =
// 117, while "Bank" with 28 stays at 60. Their heights of 30 and 60 do not follow the text. A
// process is at least 80 by 50; its image has no minimum and is just the text, 10 bytes of 7 wide
// and 13 high.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DfdSize,
    ::testing::Values(DfdSizeCase{"StoreWithoutName", kStore, "", "", false, 60, 30, 60, 30},
                      DfdSizeCase{"StoreWithLongName", kStore, "Customer archive", "", false, 60, 30, 117, 30},
                      DfdSizeCase{"Terminator", kTerminator, "Bank", "", false, 50, 50, 60, 60},
                      DfdSizeCase{"TerminatorWithLongName", kTerminator, "Payment provider", "", false, 50, 50, 117,
                                  60},
                      DfdSizeCase{"SmallProcessTakesTheMinimum", kProcess, "Orders", "1", false, 70, 70, 80, 50},
                      // Wrapped at 100: 5 lines, 98 wide; the square's side is 80; wrapped at 80: 6
                      // lines of at most 77; halves 38 and 39 give 54 and 55, then 118.8 and 132.
                      DfdSizeCase{"LongCaptionWrapsTwice", kProcess, "Process the incoming customer orders quickly",
                                  "1.2", false, 70, 70, 119, 132},
                      DfdSizeCase{"ProcessImageIsItsOriginalsName", kProcess, "Ship goods", "", true, 70, 70, 70, 13}),
    [](const auto& info) { return std::string(info.param.name); });

class DfdResize : public ::testing::TestWithParam<int> {};

// Gives access to the user size whatever the type of the object: VisitDfdObject passes it on as
// its own type, and the pointer carries the field out of the lambda. It is the model's own field,
// not a copy, so a later call shows what the shape has written since. The shape must have an
// object, otherwise field stays null.
Point& CorrectionOf(tgraph_shape_dfd& shape) {
    Point* field = nullptr;
    VisitDfdObject(*shape.OwnObject(), [&](auto& typed) { field = &typed.CORRECTION; });
    return *field;
}

TEST_P(DfdResize, AUserSizeHoldsThroughLayoutsUntilRecalculated) {
    DfdFixture f;
    tgraph_shape_dfd& shape = Unlaid(f, GetParam(), "Orders", "1");
    shape.Layout();
    // Kept as a copy, since the shape's own bounds change with the Resize below.
    const Rect measured = shape.GetBounds();
    // A height of 5 is below the least a user may set and becomes 10; the width of 150 is kept.
    // The limit is lower than the measured minimum, so a user can make a shape smaller than Layout
    // would.
    shape.Resize(150, 5);
    EXPECT_EQ(CorrectionOf(shape), (Point{150, 10}));
    EXPECT_TRUE(f.context.Modified());
    // Layout would measure the text again; the stored size has to win, or a user's size would be
    // lost at the next layout.
    shape.Layout();
    EXPECT_EQ(shape.W, 150);
    EXPECT_EQ(shape.H, 10);

    // A CORRECTION of (0, 0) means that there is no user size, so clearing it brings the measured
    // one back.
    shape.RecalcSize();
    EXPECT_EQ(CorrectionOf(shape), (Point{}));
    EXPECT_EQ(shape.GetBounds(), measured);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DfdResize, ::testing::Values(kProcess, kStore, kTerminator));

// Stands beside the parameterised tests of the same name without a clash, because those run under
// the prefix "Shapes/".
TEST(DfdResize, AProcessImageRefusesAndAStoredSizeIsShownWithoutMarkingTheModel) {
    DfdFixture f;
    TProces& original = f.p.build.Process("Ship goods", 7);
    TProces& image = f.p.build.Process("");
    image.PARENTID = original.ID;
    tgraph_Proces& shown = f.Shape(image);
    // An image of a process is only its name, so it keeps the width of 70 and its CORRECTION stays
    // empty.
    shown.Resize(200, 200);
    EXPECT_FALSE(shown.IsResized());
    EXPECT_EQ(image.CORRECTION, (Point{}));
    EXPECT_EQ(shown.W, 70);

    TDataStore& store = f.p.build.DataStore("Orders");
    // Set before the shape exists, as if read from a stored model. Layout takes it over, and
    // merely showing it must not count as a change.
    store.CORRECTION = {90, 45};
    tgraph_DataStore& sized = f.Shape(store);
    EXPECT_TRUE(sized.IsResized());
    EXPECT_EQ(sized.GetBounds(), (Rect{0, 0, 90, 45}));
    EXPECT_FALSE(f.context.Modified());
}

TEST(DfdMove, TheModelKeepsThePositionTheShapeWasClampedTo) {
    DfdFixture f;
    TTerminator& bank = f.p.build.Terminator("Bank");
    tgraph_terminator& shape = f.Shape(bank, {50, 50});
    // x is held at 1 while y passes unchanged. The model has to get the clamped value, or shape
    // and object would disagree about the position.
    shape.MoveTo(-20, 30);
    EXPECT_EQ(shape.X, 1);
    EXPECT_EQ(bank.POSITION, (Point{1, 30}));
    EXPECT_TRUE(f.context.Modified());
}

// Images take name and description from their original; where that cannot be found (gone, or a
// circle of links) the image's own texts stand in.
TEST(DfdTexts, FromTheOriginalElseFromTheObjectItself) {
    DfdFixture f;
    TDataStore& original = f.p.build.DataStore("Orders", 3);
    original.DESCRIPTION = "All orders";
    TDataStore& image = f.p.build.DataStore("old");
    image.DESCRIPTION = "old text";
    image.PARENTID = original.ID;
    tgraph_DataStore& shape = f.Shape(image);
    EXPECT_EQ(shape.Name(), "Orders");
    EXPECT_EQ(shape.GetHint(0, 0), "All orders");

    // No store has this ID. Texts are looked up at every call, so the change shows without a new
    // Layout.
    image.PARENTID = 999;
    EXPECT_EQ(shape.Name(), "old");
    EXPECT_EQ(shape.GetHint(0, 0), "old text");

    TDataStore& other = f.p.build.DataStore("other", 3);
    other.PARENTID = image.ID;
    // Closes the circle: image leads to other and other back to image. The search has to notice
    // this and end, and Layout, which needs the name too, must also return.
    image.PARENTID = other.ID;
    EXPECT_EQ(shape.Name(), "old");
    shape.Layout();
    EXPECT_EQ(shape.W, 60);

    TProces& process = f.p.build.Process("Take orders");
    // A process describes itself in several lines, a store in one text. The hint ends every line
    // with a line break, the last one included.
    process.DESCRIPTION = {"Checks", "and books"};
    EXPECT_EQ(f.Shape(process).GetHint(0, 0), "Checks\r\nand books\r\n");
}

// An 80 by 50 process at (100, 100): the rectangle inscribed in its ellipse runs from (112, 108)
// to (168, 142); the caption's two lines are 26 high, so they start 4 further down.
TEST(ProcessDraw, TheCaptionIsCentredInTheEllipseAndSelectionInvertsIt) {
    DfdFixture f;
    TProces& process = f.p.build.Process("Orders");
    process.NumberText = "1";
    process.COLOR = 0x00FFFF;
    tgraph_Proces& shape = f.Shape(process, {100, 100});
    ASSERT_EQ(shape.GetBounds(), (Rect{100, 100, 180, 150}));
    f.context.SetBackgroundColor(0x123456);
    f.Draw();
    const RecordingCanvas& canvas = f.context.Recorded();
    ASSERT_EQ(canvas.Count("Ellipse"), 1);
    EXPECT_EQ(canvas.Of("Ellipse")[0].args, (std::vector<int32_t>{100, 100, 180, 150}));
    EXPECT_EQ(canvas.Of("Ellipse")[0].brush.color, 0x00FFFFu);
    ASSERT_EQ(canvas.Count("FillRect"), 1) << "the background over a former handle";
    EXPECT_EQ(canvas.Of("FillRect")[0].brush.color, 0x123456u);
    const RecordingCanvas::Call* number = f.TextCall("1");
    const RecordingCanvas::Call* name = f.TextCall("Orders");
    ASSERT_NE(number, nullptr);
    ASSERT_NE(name, nullptr);
    // The arguments are the rectangle, then the text's own corner. "1" is 7 wide: 112 + (56 - 7) /
    // 2 = 136. "Orders" is 42 wide and starts at 112 + 7 = 119, one line of 13 lower.
    EXPECT_EQ(number->args, (std::vector<int32_t>{112, 112, 168, 142, 136, 112}));
    EXPECT_EQ(name->args, (std::vector<int32_t>{112, 112, 168, 142, 119, 125}));
    EXPECT_EQ(name->font.color, colors::kBlack);
    EXPECT_EQ(name->brush.color, 0x00FFFFu);

    f.context.Selection().SetFocus(&shape);
    // Draws afresh into an empty recording, so the single fill found below is the handle of this
    // drawing.
    f.Draw();
    EXPECT_EQ(f.TextCall("Orders")->font.color, colors::kWhite);
    EXPECT_EQ(f.TextCall("Orders")->brush.color, colors::kBlack);
    const auto fills = f.context.Recorded().Of("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    // The handle is a square of 5 in the lower right corner. Unselected, a process fills it with
    // the background colour to wipe out an earlier handle.
    EXPECT_EQ(fills[0].args, (std::vector<int32_t>{175, 145, 180, 150}));
    EXPECT_EQ(fills[0].brush.color, colors::kBlack);
}

// Data store: fill, two bars, the name in the middle. Terminator: a framed box, grey for an image.
// Process image: only the name.
TEST(DfdDraw, EachShapeByItsKind) {
    DfdFixture f;
    TDataStore& store = f.p.build.DataStore("Orders");
    store.COLOR = 0x00FF00;
    f.Shape(store, {100, 100});
    f.Draw();
    const RecordingCanvas& canvas = f.context.Recorded();
    std::vector<std::vector<int32_t>> fills;
    for (const auto& call : canvas.Of("FillRect")) {
        fills.push_back(call.args);
    }
    // The order counts: the fill comes first, or it would cover the bars of 5 at the top and
    // bottom edges. A store without selection adds no fourth fill for a handle.
    EXPECT_EQ(fills,
              (std::vector<std::vector<int32_t>>{{100, 100, 160, 130}, {100, 100, 160, 105}, {100, 125, 160, 130}}));
    EXPECT_EQ(canvas.Of("FillRect")[1].brush.color, colors::kBlack);
    // "Orders" is 42 by 13: left 130 - 21, top 115 - 6.
    EXPECT_EQ(f.TextCall("Orders")->args, (std::vector<int32_t>{108, 108, 152, 123, 109, 109}));

    // A second fixture gives a model and a recording of its own, so the store above does not mix
    // into the counts.
    DfdFixture g;
    TTerminator& original = g.p.build.Terminator("Bank", 4);
    TTerminator& image = g.p.build.Terminator("");
    image.PARENTID = original.ID;
    // The image gets its shape before the original and is therefore drawn first: frame 0 is the
    // grey one, and the text found for "Bank" is the image's.
    g.Shape(image, {10, 10});
    g.Shape(original, {200, 10});
    TProces& process = g.p.build.Process("Ship", 4);
    TProces& processImage = g.p.build.Process("");
    processImage.PARENTID = process.ID;
    g.Shape(processImage, {300, 300});
    g.Draw();
    const auto frames = g.context.Recorded().Of("Rectangle");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].pen.color, colors::kGray);
    EXPECT_EQ(frames[1].pen.color, colors::kBlack);
    EXPECT_EQ(g.TextCall("Bank")->font.color, colors::kGray);
    EXPECT_EQ(g.context.Recorded().Count("Ellipse"), 0);
    const RecordingCanvas::Call* ship = g.TextCall("Ship");
    ASSERT_NE(ship, nullptr);
    // An image of a process has no box to centre in, so its name is put straight at the shape's
    // corner, with a clear brush that lets the background show through.
    EXPECT_EQ(ship->op, "TextOut");
    EXPECT_EQ(ship->args, (std::vector<int32_t>{300, 300}));
    EXPECT_EQ(ship->brush.style, BrushStyle::Clear);
}

TEST(DfdDraw, PrintedWithoutColourEveryFillIsWhiteAndNoHandleShows) {
    DfdFixture f;
    int32_t x = 10;
    for (TBase* object :
         std::vector<TBase*>{&f.p.build.Process("P"), &f.p.build.DataStore("S"), &f.p.build.Terminator("T")}) {
        // The visitor supplies the real type, which Shape needs to pick its overload. The objects
        // stand 100 apart, so the shapes do not overlap.
        VisitDfdObject(*object, [&](auto& typed) {
            typed.COLOR = 0x0000FF;
            // All three are selected on purpose: on paper the selection must leave no inverted
            // text and no handle.
            f.context.Selection().AddObject(&f.Shape(typed, {x, 10}));
            x += 100;
        });
    }
    f.context.SetPrinting(true);
    f.Draw();
    for (const auto& call : f.context.Recorded().calls) {
        if (call.op == "Ellipse" || call.op == "Rectangle") {
            EXPECT_EQ(call.brush.color, colors::kWhite) << call.op;
        }
        if (call.op == "TextRect") {
            EXPECT_EQ(call.font.color, colors::kBlack) << call.text << ": printed unselected";
        }
    }
    const auto fills = f.context.Recorded().Of("FillRect");
    EXPECT_EQ(fills.size(), 3u) << "the store's fill and bars, no handle";
    EXPECT_EQ(fills[0].brush.color, colors::kWhite);
}

// Shapes are found by kind and ID: the first of two shapes of one object, the next one once it
// is freed, one added after a look-up, none for an ID without a shape or of another kind.
TEST(ShapeLookup, FindsTheFirstShapeOfTheKindAndIdAsTheShapesChange) {
    DfdFixture f;
    TEntita& entity = f.p.build.Entity("Customer");
    tgraph_entita& first = f.Box(entity);
    tgraph_entita& second = f.Box(entity);
    TProces& process = f.p.build.Process("Ship");
    // Entity and process now share one ID, so a look-up by ID alone would return the wrong shape
    // for one of them.
    process.ID = entity.ID;
    tgraph_Proces& processShape = f.Shape(process);
    TTerminator& terminator = f.p.build.Terminator("Bank");
    // Close to the top of the 32-bit range, so the look-up cannot count on IDs being small or
    // lying close together.
    terminator.ID = 2000000000;
    tgraph_terminator& far = f.Shape(terminator);
    EXPECT_EQ(f.context.FindShapeById(graph_kind::kEntity, entity.ID), &first);
    EXPECT_EQ(f.context.FindShapeById(graph_kind::kProcess, entity.ID), &processShape);
    EXPECT_EQ(f.context.FindShapeById(graph_kind::kTerminator, terminator.ID), &far);
    EXPECT_EQ(f.context.FindShapeById(graph_kind::kDataStore, entity.ID), nullptr);
    // Checked while there is only one entity; the next one is built further down.
    EXPECT_EQ(f.context.FindShapeById(graph_kind::kEntity, entity.ID + 1), nullptr);
    EXPECT_EQ(f.context.FindShapeById(-1, -1), nullptr);
    // From here on the reference first must not be used. The second shape of the same entity takes
    // over, so the look-up may not keep the old pointer.
    f.context.FreeObject(&first);
    EXPECT_EQ(f.context.FindShapeById(graph_kind::kEntity, entity.ID), &second);
    TEntita& other = f.p.build.Entity("Order");
    // Added after several look-ups, so whatever these have built up must take in the new shape as
    // well.
    tgraph_entita& added = f.Box(other);
    EXPECT_EQ(f.context.FindShapeById(graph_kind::kEntity, other.ID), &added);
    // Many shapes: each found, the table grown past its first size.
    std::vector<tgraph_entita*> boxes;
    for (int i = 0; i < 300; ++i) {
        boxes.push_back(&f.Box(f.p.build.Entity("E" + std::to_string(i))));
    }
    for (tgraph_entita* box : boxes) {
        EXPECT_EQ(f.context.FindShapeById(graph_kind::kEntity, *box->LookupId()), box);
    }
    // Asked again after the growth: entries from before it must survive, and the freed shape must
    // not come back.
    EXPECT_EQ(f.context.FindShapeById(graph_kind::kEntity, entity.ID), &second);
}

}  // namespace
}  // namespace zentaro::testing
