/*
 * Checks the entity box of an ERD: which rows it shows and how they read, how large it gets, how
 * it is drawn, coloured and hit, and where moves and sizes are stored. A typical test fills the
 * model through the builder, sets the view's level and flags, then calls Box to build and lay out
 * the rows and Draw to record the canvas calls it compares. Settings come before Box, because rows
 * already built change only through BuildEntityAttributeRows or RefreshEntityAttributes, and the
 * size follows with Layout. Draw empties the record first, so checks after it see a single pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErdFixture.h"
#include "diagram/print/PrintRun.h"
#include "model/objects/TIndex.h"

namespace zentaro::testing {
namespace {

// Customer: Id (key), Name (string, not null), RegionId (a foreign key only by an extra reference).
struct CustomerFixture : ErdFixture {
    // Members are initialised in the order they are declared, after the ErdFixture base, so p
    // exists before customer is built and customer before its attributes. The same order puts Id,
    // Name and RegionId into the model, and the expected row lists depend on it.
    CustomerFixture()
        : customer(p.build.Entity("Customer")),
          id(p.build.Key(customer, "Id", kIntegerType)),
          name(p.build.Attribute(customer, "Name", kStringType)),
          region(p.build.Attribute(customer, "RegionId", kIntegerType)) {
        name.NOTNULL = true;
        region.AddExtraForeignKey(90, 91, 92);
    }
    // The composed texts in row order, so that one comparison covers which attributes are shown,
    // their order and their key marks.
    std::vector<std::string> RowTexts(const tgraph_entita& shape) const {
        std::vector<std::string> texts;
        for (const TGraph_Atribut& row : shape.Rows()) {
            texts.push_back(row.displayText);
        }
        return texts;
    }
    // References to the objects the builder returned, not copies, so a test that sets name.NOTNULL
    // or customer.COLOR changes the model itself. customer has to stay declared first, since the
    // other three are built from it.
    TEntita& customer;
    TAtribut& id;
    TAtribut& name;
    TAtribut& region;
};

// A level and what the box should make of it. At AllKeys the widest text is "RegionId (FK)", 13
// bytes or 91 units, so w is 91 + 15 = 106. At PrimaryKeys "Id (PK)" takes only 49, less than the
// title's 56, and w stays 56 + 15 = 71.
struct LevelCase {
    DisplayLevel level;
    std::vector<std::string> rows;
    int32_t w;
    int32_t h;
};

class ByDisplayLevel : public ::testing::TestWithParam<LevelCase> {};

// Title "Customer" is 56 wide; the box is 15 wider than its widest text; a header and rows of 13.
TEST_P(ByDisplayLevel, ShowsItsAttributesAndMeasuresTheBox) {
    CustomerFixture f;
    // The level must be set before Box, which builds the rows from the settings it finds at that
    // moment.
    f.view.settings.displayLevel = GetParam().level;
    tgraph_entita& shape = f.Box(f.customer, {100, 100});
    EXPECT_EQ(f.RowTexts(shape), GetParam().rows);
    EXPECT_EQ(shape.W, GetParam().w);
    EXPECT_EQ(shape.H, GetParam().h);

    f.Draw();
    // The diagram holds no relationship and the box outline is recorded as a Rectangle, so the
    // separator is the one source of LineTo here. At the Entities level there are no rows to
    // separate.
    const int lines = f.context.Recorded().Count("LineTo");
    EXPECT_EQ(lines, GetParam().level != DisplayLevel::Entities ? 1 : 0) << "the separator under the header";
}

// Three rows give 13 + 3 * 13 + 8 = 60. By the same sum one row would give 34 and two rows 47, yet
// both cases expect 50, so a box with short rows has a minimum height. The box without rows
// expects 30.
INSTANTIATE_TEST_SUITE_P(
    Levels, ByDisplayLevel,
    ::testing::Values(LevelCase{DisplayLevel::Entities, {}, 71, 30},
                      LevelCase{DisplayLevel::PrimaryKeys, {"Id (PK)"}, 71, 50},
                      LevelCase{DisplayLevel::AllKeys, {"Id (PK)", "RegionId (FK)"}, 106, 50},
                      LevelCase{DisplayLevel::Attributes, {"Id (PK)", "Name", "RegionId (FK)"}, 106, 60}));

// pk and fk together pick the key mark: (PK), (FK), or (PFK) when both are set. name only labels
// the case in the test output.
struct TextCase {
    const char* name;
    bool pk;
    bool fk;
    const char* roleName;
    bool fullRoleNames;
    bool physical;
    const char* expected;
};

class DisplayText : public ::testing::TestWithParam<TextCase> {};

// UNIQUE and NOTNULL are set for every case, but the marks show up only in the physical one, run
// together as "UNN". The logical cases thereby also check that types and marks stay out of the
// row.
TEST_P(DisplayText, ComposedFromNameRoleTypeMarksAndKey) {
    ErdFixture f;
    const TextCase& c = GetParam();
    TEntita& entity = f.p.build.Entity("E");
    TAtribut& a = f.p.build.Attribute(entity, "Id", kIntegerType);
    a.COLNAME = "ID_COL";
    a.SetPK(c.pk);
    if (c.fk) {
        a.SetForeignKey(1, 2, 3);
    }
    a.ROLENAME = c.roleName;
    a.UNIQUE = true;
    a.NOTNULL = true;
    f.view.settings.displayLevel = DisplayLevel::Attributes;
    // Both flags shape the text when the row is built, so they too are set before Box.
    f.view.settings.flags.Set(ViewFlag::FullRoleNames, c.fullRoleNames);
    f.view.settings.flags.Set(ViewFlag::PhysicalView, c.physical);
    tgraph_entita& shape = f.Box(entity);
    ASSERT_EQ(shape.Rows().size(), 1u);
    EXPECT_EQ(shape.Rows()[0].displayText, c.expected);
}

// A role name takes the place of the attribute's name, or goes in front of it with full role
// names, as in "Boss.Id". The blank case holds two spaces with full role names on and has to read
// as if there were no role name. The physical case takes COLNAME instead of NAME and puts the type
// and the marks before the key.
INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayText,
    ::testing::Values(TextCase{"Key", true, false, "", false, false, "Id (PK)"},
                      TextCase{"KeyAndForeignKey", true, true, "", false, false, "Id (PFK)"},
                      TextCase{"Plain", false, false, "", false, false, "Id"},
                      TextCase{"RoleName", false, true, "Boss", false, false, "Boss (FK)"},
                      TextCase{"FullRoleName", false, true, "Boss", true, false, "Boss.Id (FK)"},
                      TextCase{"BlankRoleNameStaysPlain", false, true, "  ", true, false, "Id (FK)"},
                      TextCase{"Physical", true, false, "", false, true, "ID_COL Integer UNN (PK)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EntityRows, DictionaryTypesShowTheirNameOnlyWhenAskedFor) {
    ErdFixture f;
    TEntita& entity = f.p.build.Entity("E");
    TDict_item& money = f.p.build.DictType("Money", kNumberType, 12, 2);
    TAtribut& amount = f.p.build.Attribute(entity, "Amount");
    // The type is reached through the dictionary item. DATATYPEID is zeroed so that the attribute
    // carries no data type of its own beside it.
    amount.DICTTYPEID = money.ID;
    amount.DATATYPEID = 0;
    f.view.settings.displayLevel = DisplayLevel::Attributes;
    f.view.settings.flags.Set(ViewFlag::PhysicalView, true);

    f.view.settings.flags.Set(ViewFlag::DictionaryTypes, true);
    // Box makes a new shape on each call, so the second call below builds its rows under the
    // changed flag instead of returning the rows made here.
    EXPECT_EQ(f.Box(entity).Rows()[0].typeText, "Money");
    f.view.settings.flags.Set(ViewFlag::DictionaryTypes, false);
    EXPECT_EQ(f.Box(entity).Rows()[0].typeText, f.p.model.FormatAttributeType(amount.ID));
    // Keeps the two checks above meaningful: if the formatted type were also "Money", they would
    // pass with the flag ignored.
    EXPECT_NE(f.p.model.FormatAttributeType(amount.ID), "Money");
}

// The columns are offsets from the left edge of the box. A 0 is expected for a column that is not
// shown, whether the view is logical or no row has marks.
struct ColumnCase {
    const char* name;
    bool physical;
    bool marks;
    int32_t typeColumn;
    int32_t marksColumn;
    int32_t keyColumn;
    int32_t w;
};

class AlignedColumns : public ::testing::TestWithParam<ColumnCase> {};

// Names up to "RegionId" (56 + 3), types up to "String(20)" (70 + 3), marks and key columns 24
// ("UNN", "PFK" + 3).
TEST_P(AlignedColumns, PlaceNameTypeMarksAndKey) {
    CustomerFixture f;
    const ColumnCase& c = GetParam();
    // Name is the attribute whose marks the test looks for. Clearing its NOTNULL leaves no marks
    // to show, which is the case where the column disappears but its width must remain.
    f.name.NOTNULL = c.marks;
    f.view.settings.displayLevel = DisplayLevel::Attributes;
    f.view.settings.flags.Set(ViewFlag::AlignInColumns, true);
    f.view.settings.flags.Set(ViewFlag::PhysicalView, c.physical);
    tgraph_entita& shape = f.Box(f.customer, {100, 100});
    EXPECT_EQ(shape.TypeColumn(), c.typeColumn);
    EXPECT_EQ(shape.MarksColumn(), c.marksColumn);
    EXPECT_EQ(shape.KeyColumn(), c.keyColumn);
    EXPECT_EQ(shape.W, c.w);
    EXPECT_EQ(shape.H, 60);

    f.Draw();
    // Row 1 (Name) lies at 100 + 2 * 13 + 4; the key text of row 0 at the key column.
    const auto* key = f.TextCall("(PK)");
    ASSERT_NE(key, nullptr);
    // args[4] and args[5] are the point at which the text is written: 5 to the right of the
    // column's start and, for row 0, at 100 + 13 + 4 = 117.
    EXPECT_EQ(key->args[4], 100 + c.keyColumn + 5);
    EXPECT_EQ(key->args[5], 117);
    if (c.physical) {
        EXPECT_EQ(f.TextCall("String(20)")->args[4], 100 + c.typeColumn + 5);
        EXPECT_EQ(f.TextCall("String(20)")->args[5], 130);
        EXPECT_EQ(f.TextCall("NN") != nullptr, c.marks);
        if (c.marks) {
            EXPECT_EQ(f.TextCall("NN")->args[4], 100 + c.marksColumn + 5);
        }
    } else {
        EXPECT_EQ(f.TextCall("String(20)"), nullptr);
    }
}

// In the physical view the types start at 59, the marks at 59 + 73 = 132 and the key at 132 + 24 =
// 156; the box is 156 + 24 + 15 = 195 wide. Without marks the key still starts at 156, so the
// columns do not jump when the last mark goes. The logical view has the key right after the names:
// 59 + 24 + 15 = 98.
INSTANTIATE_TEST_SUITE_P(Views, AlignedColumns,
                         ::testing::Values(ColumnCase{"PhysicalWithMarks", true, true, 59, 132, 156, 195},
                                           ColumnCase{"PhysicalWithoutMarksKeepsTheirWidth", true, false, 59, 0, 156,
                                                      195},
                                           ColumnCase{"Logical", false, true, 0, 0, 59, 98}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntityIndexes, ListedUnderARuleBelowTheRows) {
    CustomerFixture f;
    f.p.build.Index(f.customer, "IX_Name", {&f.name});
    f.p.build.Index(f.customer, "IX_Region", {&f.region});
    f.view.settings.displayLevel = DisplayLevel::Attributes;
    f.view.settings.flags.Set(ViewFlag::DisplayIndexes, true);
    tgraph_entita& shape = f.Box(f.customer, {100, 100});
    EXPECT_EQ(shape.H, 13 + 13 * 6 + 8);
    f.Draw();
    EXPECT_EQ(f.TextCall("IX_Name")->args[5], 100 + 5 * 13 + 5);
    EXPECT_EQ(f.TextCall("IX_Region")->args[5], 100 + 6 * 13 + 5);
    const auto lines = f.context.Recorded().Of("MoveTo");
    ASSERT_EQ(lines.size(), 2u);
    // The first MoveTo belongs to the separator under the header, the second to the rule above the
    // index names. The rule starts one unit inside the left edge, at y 169, just above the first
    // name at 170.
    EXPECT_EQ(lines[1].args, (std::vector<int32_t>{101, 100 + 5 * 13 + 4}));

    // A box does not rebuild itself when the level changes: the rows are built again first, then
    // Layout measures what is left. The empty line and the two names remain, so the height is 13 +
    // 3 * 13 + 8 = 60.
    f.view.settings.displayLevel = DisplayLevel::Entities;
    BuildEntityAttributeRows(shape);
    shape.Layout();
    EXPECT_EQ(shape.H, 13 + 13 * 3 + 8) << "a header and the index names";
}

// The edges themselves do not count as part of a row, so 117 misses row 0 and 118 hits it. Where
// no row is found, as in the header at y 105, the hint falls back to the entity's description,
// with each of its lines ended by a line break.
TEST(EntityHit, RowsAreFoundOnlyStrictlyInsideAndDescribeThemselves) {
    CustomerFixture f;
    f.id.DESCRIPTION = "the key";
    f.customer.DESCRIPTION = {"Who buys", "from us"};
    f.view.settings.displayLevel = DisplayLevel::Attributes;
    tgraph_entita& shape = f.Box(f.customer, {100, 100});
    // Row 0 spans 117 .. 130, row 1 130 .. 143.
    EXPECT_EQ(shape.AttributeAt(110, 118), &f.id);
    EXPECT_EQ(shape.AttributeAt(110, 131), &f.name);
    EXPECT_EQ(shape.AttributeAt(110, 117), nullptr) << "top edge";
    EXPECT_EQ(shape.AttributeAt(100, 118), nullptr) << "left edge";
    EXPECT_EQ(shape.GetHint(110, 118), "the key");
    EXPECT_EQ(shape.GetHint(110, 105), "Who buys\r\nfrom us\r\n");

    f.view.settings.displayLevel = DisplayLevel::Entities;
    // The rows have not been rebuilt since the level changed, so the hit test has to look at the
    // current level and not only at the rows it still holds.
    EXPECT_EQ(shape.AttributeAt(110, 118), nullptr);
    EXPECT_EQ(shape.GetHint(110, 118), "Who buys\r\nfrom us\r\n");
}

TEST(EntityHit, AnAttributeDroppedFromTheModelIsNotReturned) {
    CustomerFixture f;
    f.view.settings.displayLevel = DisplayLevel::Attributes;
    tgraph_entita& shape = f.Box(f.customer, {100, 100});
    // Only the model changes here; the box is neither rebuilt nor laid out. Its row still exists,
    // so AttributeAt has to find out at the time of the call that the attribute is gone, or the
    // caller would get a pointer to a dropped object.
    f.p.model.Attributes.DeleteById(f.id.ID);
    EXPECT_EQ(shape.AttributeAt(110, 118), nullptr);
    EXPECT_EQ(shape.Rows()[0].displayText, "Id (PK)") << "rows keep their texts until rebuilt";
}

// Text heights by their first byte: "#" 20, anything else 13.
class TallTextMetrics : public ITextMetrics {
public:
    // The test for empty text comes before text[0] is read, and empty text counts as 13 high.
    // Widths stay at 7 units a byte, so only heights differ from the usual metrics.
    TextExtent Measure(const Font&, std::string_view text) override {
        return {7 * static_cast<int32_t>(text.size()), !text.empty() && text[0] == '#' ? 20 : 13};
    }
};

// The parts come first, so that they exist when the context reads its settings.
struct TallTextParts {
    RecordingCanvas canvas;
    TallTextMetrics metrics;
    StaticDrawingSettings settings;
};

// A minimal context for drawing boxes with its own metrics. It has to override the drag and
// connect operations, but the test neither drags nor connects, so they do nothing.
// AssignConnectorSides may be empty too, as no relationship is ever added.
class TallTextContext : public TallTextParts, public tgraphcontext {
public:
    // The base receives references to the three parts and does not own them. As the second base it
    // is also destroyed before them. Pages are switched off so that no page labels are recorded.
    TallTextContext() : tgraphcontext(canvas, metrics, settings) { settings.pageVisible = false; }
    void SetModified(bool modified) override { StoreModified(modified); }
    void Connect(TGraph_Base*, TGraph_Base*) override {}
    void StartAttributeDrag(TGraph_Base*, int32_t, int32_t) override {}
    void AssignConnectorSides() override {}
    void StartLineEndDrag(TGraph_Base*, int32_t, int32_t) override {}
    void StartBreakPointDrag(TGraph_Base*, int, int32_t, int32_t) override {}
    void EndBreakPointDrag() override {}
    void DropAttribute(int32_t, int32_t, bool) override {}
};

// Rows taller than the header: every row is found under the pointer where its text is written.
TEST(EntityHit, RowsAreHitWhereTheyAreDrawn) {
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    // The elements of a braced list are evaluated from left to right, so the attributes enter the
    // model in this order and index i of the vector is also the row number.
    std::vector<TAtribut*> attributes = {&p.build.Attribute(entity, "#Tall"), &p.build.Attribute(entity, "Low"),
                                         &p.build.Attribute(entity, "#Also")};
    TallTextContext context;
    ErdView view{p.model};
    view.settings.displayLevel = DisplayLevel::Attributes;
    entity.POSITION = {100, 100};
    tgraph_entita& shape = NewGraphObject<tgraph_entita>(context, view, entity, nullptr);
    BuildEntityAttributeRows(shape);
    shape.Layout();
    // The tallest row text sets the height for all three rows, so "Low", only 13 high itself, gets
    // 20 as well. The title "E" measures 13, and a hit test that stepped by the title's height
    // would drift away from the drawn rows.
    ASSERT_EQ(shape.RowHeight(), 20);
    context.DrawAll(false);
    for (size_t i = 0; i < attributes.size(); ++i) {
        TAtribut* attribute = attributes[i];
        const int index = context.canvas.IndexOf("TextRect", attribute->NAME);
        ASSERT_NE(index, -1);
        const int32_t top = context.canvas.calls[index].args[5];
        // The tops come out at 124, 144 and 164. Edges do not count, so top + 1 and top + 19 are
        // the first and the last unit that belong to a row.
        EXPECT_EQ(top, 100 + (static_cast<int32_t>(i) + 1) * 20 + 4) << "one row height apart below the header";
        EXPECT_EQ(shape.AttributeAt(110, top + 1), attribute) << attribute->NAME;
        EXPECT_EQ(shape.AttributeAt(110, top + 19), attribute) << attribute->NAME;
    }
}

TEST(EntityLayout, TwelveRelationshipsOnTheTopSideWidenTheBox) {
    ErdFixture f;
    TEntita& bottom = f.p.build.Entity("E");
    TEntita& top = f.p.build.Entity("C");
    tgraph_entita& lower = f.Box(bottom, {300, 600});
    tgraph_entita& upper = f.Box(top, {300, 100});
    ASSERT_EQ(lower.W, 55);
    for (int i = 0; i < 12; ++i) {
        f.Line(f.p.build.Relation(bottom, top));
    }
    // The sides are assigned during the draw pass, so the boxes know their twelve lines only after
    // it. The Layout calls below then widen them; laid out before the draw, they would still count
    // none.
    f.Draw();
    EXPECT_EQ(lower.SideCount(side::kTop), 12);
    EXPECT_EQ(upper.SideCount(side::kBottom), 12);
    lower.Layout();
    upper.Layout();
    EXPECT_EQ(lower.W, 140);
    EXPECT_EQ(upper.W, 140);
    EXPECT_EQ(lower.H, 50) << "nothing on the left or right side";
}

// The rows are expected in the order of the comment below: red for a key, black for a plain
// attribute, green for a foreign key and blue for an attribute that is both.
struct ColourCase {
    const char* name;
    bool printing;
    bool printColor;
    bool highlighting;
    Color fill;
    std::vector<Color> rows;  // Id (key), Name, RegionId (foreign key), Parent (both)
};

class EntityColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(EntityColours, FillAndKeyColoursFollowPrintingAndHighlighting) {
    CustomerFixture f;
    const ColourCase& c = GetParam();
    // The customer has no attribute that is key and foreign key at once, so one is added for the
    // fourth colour.
    TAtribut& parent = f.p.build.Key(f.customer, "Parent", kIntegerType);
    parent.AddExtraForeignKey(80, 81, 82);
    f.customer.COLOR = 0x00FFFF;
    f.view.settings.displayLevel = DisplayLevel::Attributes;
    f.view.settings.flags.Set(ViewFlag::AttributeHighlighting, c.highlighting);
    f.context.SetPrinting(c.printing);
    // printColor matters only while printing; the two screen cases have it off and still expect
    // the entity's own fill.
    f.context.FixedSettings().printColor = c.printColor;
    f.Box(f.customer, {100, 100});
    f.Draw();
    const auto boxes = f.context.Recorded().Of("Rectangle");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].brush.color, c.fill);
    std::vector<Color> rows;
    for (const char* text : {"Id (PK)", "Name", "RegionId (FK)", "Parent (PFK)"}) {
        rows.push_back(f.TextCall(text)->font.color);
    }
    EXPECT_EQ(rows, c.rows);
}

constexpr Color kYellow = 0x00FFFF;
const std::vector<Color> kKeyColours = {colors::kRed, colors::kBlack, colors::kGreen, colors::kBlue};
// Round brackets give four blacks. With braces the vector would hold two values, 4 and black.
const std::vector<Color> kAllBlack(4, colors::kBlack);

INSTANTIATE_TEST_SUITE_P(
    Modes, EntityColours,
    ::testing::Values(ColourCase{"Screen", false, false, true, kYellow, kKeyColours},
                      ColourCase{"ScreenWithoutHighlighting", false, false, false, kYellow, kAllBlack},
                      ColourCase{"PrintInBlackAndWhite", true, false, true, colors::kWhite, kAllBlack},
                      ColourCase{"PrintInColour", true, true, true, kYellow, kKeyColours}),
    [](const auto& info) { return std::string(info.param.name); });

// The two flags are opposite in both cases, so a preview that read the setting instead of the
// choice would fail either way.
struct PreviewCase {
    const char* name;
    bool printColor;  // the setting
    bool choice;      // the preview's "Color Printing"
    Color fill;
    std::vector<Color> rows;
};

class PreviewColours : public ::testing::TestWithParam<PreviewCase> {};

// The preview shows the page as it will print with the box ticked, whatever the setting holds;
// the screen keeps its colours afterwards.
TEST_P(PreviewColours, FollowTheChoiceNotTheSetting) {
    CustomerFixture f;
    const PreviewCase& c = GetParam();
    f.customer.COLOR = 0x00FFFF;
    f.view.settings.displayLevel = DisplayLevel::Attributes;
    f.view.settings.flags.Set(ViewFlag::AttributeHighlighting, true);
    f.context.FixedSettings().printColor = c.printColor;
    f.Box(f.customer, {100, 100});
    // The preview draws on this canvas of its own, so its calls do not mix with those recorded by
    // the context.
    RecordingCanvas panel;
    RenderPreviewPage(f.context, panel, {1, 1}, 300, 400, c.choice);
    const auto boxes = panel.Of("Rectangle");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].brush.color, c.fill);
    std::vector<Color> rows;
    for (const auto& call : panel.Of("TextRect")) {
        // The title is left out because only the row colours are compared; what remains follows
        // the row order.
        if (call.text != "Customer") {
            rows.push_back(call.font.color);
        }
    }
    EXPECT_EQ(rows, c.rows);

    // The preview borrows the diagram's own context, so it has to take back both the printing
    // state and the colour choice. Otherwise the next draw on screen would come out in the printed
    // colours.
    EXPECT_FALSE(f.context.Printing());
    EXPECT_FALSE(f.context.PrintColourChoice().has_value());
    f.Draw();
    EXPECT_EQ(f.context.Recorded().Of("Rectangle").at(0).brush.color, 0x00FFFFu);
    EXPECT_EQ(f.TextCall("Id (PK)")->font.color, colors::kRed);
}

const std::vector<Color> kPreviewKeyColours = {colors::kRed, colors::kBlack, colors::kGreen};

INSTANTIATE_TEST_SUITE_P(Choices, PreviewColours,
                         ::testing::Values(PreviewCase{"BlackAndWhiteOverColourSetting", true, false, colors::kWhite,
                                                       std::vector<Color>(3, colors::kBlack)},
                                           PreviewCase{"ColourOverBlackAndWhiteSetting", false, true, kYellow,
                                                       kPreviewKeyColours}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntityDraw, ADependentEntityIsRoundedAndLosesItsHandleWhenDeselected) {
    ErdFixture f;
    TEntita& entity = f.p.build.Entity("Line");
    entity.DEPENDENT = true;
    tgraph_entita& shape = f.Box(entity, {100, 100});
    // An unusual background colour, so that the corner painted over after deselecting cannot be
    // mistaken for a fill in white or black.
    f.context.SetBackgroundColor(0x123456);
    f.context.Selection().SetFocus(&shape);
    f.Draw();
    // A reference to the live record, which the next Draw empties; it is used only up to that
    // point. The title is copied below for the same reason.
    auto& calls = f.context.Recorded().calls;
    ASSERT_EQ(f.context.Recorded().Count("RoundRect"), 1);
    EXPECT_EQ(f.context.Recorded().Of("RoundRect")[0].args,
              (std::vector<int32_t>{100, 100, 100 + shape.W, 100 + shape.H, 15, 15}));
    // The handle is the 5 by 5 square in the bottom right corner of the box.
    const Rect handle{100 + shape.W - 5, 100 + shape.H - 5, 100 + shape.W, 100 + shape.H};
    const std::vector<int32_t> handleArgs{handle.left, handle.top, handle.right, handle.bottom};
    const auto title = *f.TextCall("Line");
    EXPECT_EQ(title.brush, (BrushState{colors::kBlack, BrushStyle::Solid})) << "the header inverted";
    EXPECT_EQ(title.font.color, colors::kWhite);
    // The handle is the last call of the pass, so nothing drawn later covers it.
    EXPECT_EQ(calls.back().op, "FillRect");
    EXPECT_EQ(calls.back().args, handleArgs);
    EXPECT_EQ(calls.back().brush.color, colors::kBlack);

    f.context.Selection().Deselect();
    f.Draw();
    const auto fills = f.context.Recorded().Of("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].args, handleArgs);
    // The rounded corner leaves part of the handle's square outside the box, where redrawing the
    // box would not cover it. The square is therefore filled with the background colour.
    EXPECT_EQ(fills[0].brush.color, 0x123456u);
    EXPECT_EQ(f.TextCall("Line")->brush.style, BrushStyle::Clear);
}

struct WriteBackCase {
    const char* name;
    bool inSubmodel;
};

class EntityWriteBack : public ::testing::TestWithParam<WriteBackCase> {};

TEST_P(EntityWriteBack, MovesAndSizesGoToThePlacementOrTheEntity) {
    CustomerFixture f;
    f.view.settings.displayLevel = DisplayLevel::Attributes;
    Tsubmod_item* placement = nullptr;
    if (GetParam().inSubmodel) {
        placement = &f.p.build.Place(f.p.build.Submodel("Sales"), f.customer);
    }
    // A marker value. Box overwrites it with (100, 100) in the main model, but with a placement it
    // writes there and leaves (7, 7) in the entity, which shows later whether a move reached the
    // wrong object.
    f.customer.POSITION = {7, 7};
    tgraph_entita& shape = f.Box(f.customer, {100, 100}, placement);
    // References, so the checks below see what the box writes back after each step and not the
    // values from before.
    Point& position = placement != nullptr ? placement->POSITION : f.customer.POSITION;
    Point& correction = placement != nullptr ? placement->CORRECTION : f.customer.CORRECTION;

    shape.MoveTo(-20, 30);
    EXPECT_EQ((Point{shape.X, shape.Y}), (Point{1, 30}));
    EXPECT_EQ(position, (Point{1, 30})) << "the clamped position, never 0 or below";
    if (placement != nullptr) {
        EXPECT_EQ(f.customer.POSITION, (Point{7, 7})) << "the main model's box stays";
    }

    // The width of 5 is raised to 10, and it is the raised value that is stored. The next Layout
    // reads it back and keeps the 10 although the texts need 106.
    shape.Resize(5, 300);
    EXPECT_EQ(correction, (Point{10, 300})) << "the size the box took";
    shape.Layout();
    EXPECT_EQ(shape.W, 10);

    // A correction of (0, 0) means that no size is stored, so the box returns to its measured 106
    // by 60.
    shape.RecalcSize();
    EXPECT_EQ(correction, (Point{0, 0}));
    EXPECT_EQ(shape.W, 106);
    EXPECT_EQ(shape.H, 60);
    EXPECT_TRUE(f.context.Modified());
}

INSTANTIATE_TEST_SUITE_P(Targets, EntityWriteBack,
                         ::testing::Values(WriteBackCase{"MainModel", false}, WriteBackCase{"Submodel", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntityWriteBack, AStoredSizeIsKeptWithoutMarkingTheModelAndSurvivesNewRows) {
    CustomerFixture f;
    f.view.settings.displayLevel = DisplayLevel::Attributes;
    Tsubmod_item& placement = f.p.build.Place(f.p.build.Submodel("Sales"), f.customer, {40, 50});
    placement.CORRECTION = {200, 120};
    // Made directly and not with Box, which would set the placement's point to its default and
    // rebuild the rows. Here the constructor alone must take over the point and the size: 40 + 200
    // = 240 and 50 + 120 = 170.
    tgraph_entita& shape = NewGraphObject<tgraph_entita>(f.context, f.view, f.customer, &placement);
    EXPECT_EQ((Rect{shape.X, shape.Y, shape.X + shape.W, shape.Y + shape.H}), (Rect{40, 50, 240, 170}));
    EXPECT_TRUE(shape.IsResized());
    EXPECT_EQ(f.context.modifiedCalls, 0);

    // The name is 28 bytes, so a measured box would be 28 * 7 + 15 = 211 wide. The stored 200 has
    // to win even though the new row does not fit.
    f.p.build.Attribute(f.customer, "AVeryLongAttributeNameIndeed");
    RefreshEntityAttributes(f.context);
    shape.Layout();
    EXPECT_EQ(shape.Rows().size(), 4u);
    EXPECT_EQ(shape.W, 200);
    EXPECT_EQ(shape.H, 120);
}

// The whole diagram's rows in one pass: each box gets its own entity's shown attributes and index
// names in model order, whatever lies between them in the model's lists; two boxes of one entity
// get the same rows, and an entity without a box does not disturb the others.
TEST(EntityRows, EveryBoxGetsItsEntitysShownRowsAndIndexNamesInModelOrder) {
    ErdFixture f;
    f.view.settings.displayLevel = DisplayLevel::AllKeys;
    TEntita& parent = f.p.build.Entity("Parent");
    TEntita& unseen = f.p.build.Entity("Unseen");
    TEntita& child = f.p.build.Entity("Child");
    const TAtribut& parentKey = f.p.build.Key(parent, "ParentId", kIntegerType);
    f.p.build.Key(unseen, "UnseenId", kIntegerType);
    f.p.build.Key(child, "ChildId", kIntegerType);
    // Note and Label are neither keys nor foreign keys, so at the AllKeys level they must not
    // appear in any box.
    f.p.build.Attribute(child, "Note", kStringType);
    f.p.build.Attribute(parent, "Label", kStringType);
    f.p.build.ForeignKey(child, parentKey, f.p.build.Relation(parent, child, TRelace::kNonIdentifying));
    // The index names of the entities alternate, and the child's "b" is added before its "a", so
    // grouping by neighbours or sorting by name would both show up as a wrong list.
    f.p.build.Index(child, "ix_child_b", {});
    f.p.build.Index(parent, "ix_parent", {});
    f.p.build.Index(unseen, "ix_unseen", {});
    f.p.build.Index(child, "ix_child_a", {});
    tgraph_entita& childBox = f.Box(child);
    tgraph_entita& parentBox = f.Box(parent);
    tgraph_entita& secondChildBox = f.Box(child, {300, 0});
    // Added after the boxes were built, so it can reach them only through the refresh below.
    f.p.build.Key(child, "ChildKey2", kIntegerType);

    RefreshEntityAttributes(f.context);
    const auto names = [](const tgraph_entita& box) {
        std::vector<std::string> texts;
        for (const TGraph_Atribut& row : box.Rows()) {
            // The bare name and not the display text, so the expected lists need no key marks.
            texts.push_back(row.name);
        }
        return texts;
    };
    EXPECT_EQ(names(childBox), (std::vector<std::string>{"ChildId", "ParentId", "ChildKey2"}));
    EXPECT_EQ(names(secondChildBox), names(childBox));
    EXPECT_EQ(names(parentBox), (std::vector<std::string>{"ParentId"}));
    EXPECT_EQ(childBox.IndexNames(), (StringList{"ix_child_b", "ix_child_a"}));
    EXPECT_EQ(secondChildBox.IndexNames(), childBox.IndexNames());
    EXPECT_EQ(parentBox.IndexNames(), (StringList{"ix_parent"}));
}

}  // namespace
}  // namespace zentaro::testing
