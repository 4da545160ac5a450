/*
 * Checks two custom widgets: a grid that shares its width among columns and fills header cells
 * from lists, and a button that tells a click with Shift from a plain one. The grid cases start
 * from a frameless grid of known width, so the expected pixels can be worked out by hand; the
 * button cases read signals, state and one painted pixel.
 */
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "model/common/ConvertError.h"
#include "shell/ShellFixture.h"
#include "shell/logic/grid/GridArithmetic.h"
#include "shell/widgets/TImpGrid.h"
#include "shell/widgets/TMarkButton.h"

namespace zentaro::testing {
namespace {

// A grid whose client width is its own width.
std::unique_ptr<TImpGrid> BareGrid(int columns, int width) {
    // A frame or a scroll bar would take pixels from the viewport and upset the widths worked out
    // in the cases.
    auto grid = std::make_unique<TImpGrid>();
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->SetColCount(columns);
    grid->resize(width, 200);
    grid->show();
    QApplication::processEvents();
    return grid;
}

TEST(TImpGridTest, ColumnsFollowTheClientWidthByTheirDesignWidths) {
    auto grid = BareGrid(3, 330);
    grid->SetColWidth({"30", "200", "100"});
    EXPECT_EQ(grid->columnWidth(0), 30);
    EXPECT_EQ(grid->columnWidth(1), 200);
    ASSERT_EQ(grid->viewport()->width(), 330);
    QSignalSpy sized(grid.get(), &TImpGrid::ColSizeChanged);
    // The first column keeps its 30; the other 300 pixels are shared 200 to 100, each share ending
    // one pixel short: 199 and 99. At 630 the remaining 600 give 399 and 199.
    grid->ResizeColumns();
    EXPECT_EQ(grid->columnWidth(0), 30);
    EXPECT_EQ(grid->columnWidth(1), 199);
    EXPECT_EQ(grid->columnWidth(2), 99);
    EXPECT_GE(sized.count(), 1);

    // With AutoResize a resize of the control shares the new width.
    grid->SetAutoResize(true);
    grid->resize(630, 200);
    QApplication::processEvents();
    EXPECT_EQ(grid->columnWidth(1), 399);
    EXPECT_EQ(grid->columnWidth(2), 199);
}

TEST(TImpGridTest, DesignWidthsThatAreNoIntegers) {
    auto grid = BareGrid(3, 330);
    EXPECT_THROW(grid->SetColWidth({"30", "wide"}), EConvertError);
    // The bad entry stops the call, but the 30 before it stays and the second column has the
    // default width.
    EXPECT_EQ(grid->DesignWidth(1), grid->horizontalHeader()->defaultSectionSize());
    EXPECT_EQ(grid->DesignWidth(0), 30);
    auto single = BareGrid(1, 330);
    // The only column is the fixed one, so it keeps its 50 and takes no share of the 330.
    single->SetColWidth({"50"});
    single->ResizeColumns();
    EXPECT_EQ(single->columnWidth(0), 50);
}

TEST(TImpGridTest, HeaderListsFillTheHeaderRowAndTheFixedColumn) {
    auto grid = BareGrid(3, 300);
    grid->SetRowCount(3);
    // Cell takes the column first, then the row. A list longer than the grid loses its surplus:
    // "D" adds no fourth column.
    grid->SetHeaderCol({"No", "Name"});
    EXPECT_EQ(grid->Cell(0, 0), "No");
    EXPECT_EQ(grid->Cell(1, 0), "Name");
    EXPECT_EQ(grid->Cell(2, 0), "");
    grid->SetHeaderCol({"A", "B", "C", "D"});
    EXPECT_EQ(grid->Cell(2, 0), "C");
    EXPECT_EQ(grid->ColCount(), 3);

    grid->SetHeaderRow({"first"});
    EXPECT_EQ(grid->Cell(0, 1), "first");
    EXPECT_EQ(grid->Cell(0, 2), "");

    // With just the header row there is no place for the text, and no row is added for it.
    auto headerOnly = BareGrid(2, 300);
    headerOnly->SetRowCount(1);
    headerOnly->SetHeaderRow({"first"});
    EXPECT_EQ(headerOnly->RowCount(), 1);
    EXPECT_EQ(headerOnly->Cell(0, 1), "");

    grid->SetCell(1, 2, "x");
    grid->ClearCells();
    EXPECT_EQ(grid->Cell(1, 2), "");
    EXPECT_EQ(grid->Cell(0, 0), "");
}

TEST(TImpGridTest, RowHeightFollowsTheFont) {
    auto grid = BareGrid(2, 300);
    QFont font = grid->font();
    font.setPixelSize(20);
    grid->setFont(font);
    grid->AdjustRowHeight();
    EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), RowHeightForTextHeight(QFontMetrics(font).height()));
    EXPECT_GT(grid->verticalHeader()->defaultSectionSize(), QFontMetrics(font).height());
}

// The middle of the top pixel row lies on the frame, which is pure blue while drawn.
bool FrameShows(TMarkButton& button) {
    const QImage image = button.grab().toImage();
    return image.pixelColor(image.width() / 2, 0) == QColor(0, 0, 255);
}

TEST(TMarkButtonTest, ShiftClickGoesToItsOwnHandlerAndFramesTheButton) {
    TMarkButton button;
    button.setCheckable(true);
    button.resize(32, 32);
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QSignalSpy shiftClicked(&button, &TMarkButton::ClickShift);
    // The click with Shift does not toggle the button; this handler checks it, and the plain click
    // below toggles it off.
    QObject::connect(&button, &TMarkButton::ClickShift, &button, [&] { button.setChecked(true); });

    QTest::mouseClick(&button, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(button.ShiftClick());
    EXPECT_EQ(shiftClicked.count(), 1);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(FrameShows(button));

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(button.ShiftClick());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(button.isChecked());
    EXPECT_FALSE(FrameShows(button));
}

TEST(TMarkButtonTest, WithoutAHandlerAShiftClickIsAnOrdinaryClick) {
    TMarkButton button;
    button.setCheckable(true);
    button.resize(32, 32);
    button.show();
    // No spy watches ClickShift here, because a spy is itself a connection to that signal.
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(FrameShows(button));
}

}  // namespace
}  // namespace zentaro::testing
