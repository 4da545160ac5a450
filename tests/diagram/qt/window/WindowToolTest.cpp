#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>

#include "WindowFixture.h"
#include "diagram/qt/QtConversions.h"
#include "diagram/qt/window/DesignCursors.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_relace.h"
#include "support/SourceFolder.h"

namespace zentaro::testing {
namespace {

// Tools used with the mouse on the shown window of the shop model, and the cursors they show.
struct ToolWindow : WindowFixture {
    ToolWindow() {
        InstallCursors([](const std::string& name) {
            return QString::fromStdString(SourceFolder().string() + "/data/cursors/" + name + ".svg");
        });
        tf_design& w = Open();
        w.resize(1000, 700);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(20);
    }
    QWidget* Viewport() const { return window->Panel().viewport(); }
    QPoint At(Point p) const { return QPoint(p.x, p.y) - window->Panel().ScrollPosition(); }
    void Move(QPoint to, Qt::MouseButtons buttons) {
        QMouseEvent move(QEvent::MouseMove, to, Viewport()->mapToGlobal(to), Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(Viewport(), &move);
    }
    void Drag(Point from, Point to) {
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, At(from));
        Move(At(to), Qt::LeftButton);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, At(to));
    }
    int Objects() const {
        const TProjekt& m = window->Project();
        return m.Entities.Count() + m.Relations.Count() + m.FreeTexts.Count() + m.Stamps.Count();
    }
    // The same picture: a cursor made from a pixmap compares by its pixmap.
    static bool SameCursor(const QCursor& a, const QCursor& b) {
        return a.shape() == b.shape() && a.pixmap().cacheKey() == b.pixmap().cacheKey();
    }
    bool Shows(const QCursor& cursor) const { return SameCursor(Viewport()->cursor(), cursor); }
};

struct ToolCase {
    ToolCode tool;
    int cursor;
    bool connects;  // a rubber line from Customer to Line, else a click on empty space
    int added;
};

class EachTool : public ::testing::TestWithParam<ToolCase> {};

TEST_P(EachTool, ShowsItsCursorActsOnceAndReturnsToThePointer) {
    const ToolCase& c = GetParam();
    ToolWindow f;
    tf_design& w = *f.window;
    const int before = f.Objects();
    w.Document().SelectTool(c.tool, false);
    EXPECT_TRUE(f.Shows(DesignCursor(c.cursor)));
    EXPECT_FALSE(DesignCursor(c.cursor).pixmap().isNull());
    if (c.connects) {
        f.Drag({60, 50}, {320, 310});
    } else {
        QTest::mouseClick(f.Viewport(), Qt::LeftButton, Qt::NoModifier, f.At({480, 200}));
    }
    EXPECT_EQ(f.Objects(), before + c.added);
    EXPECT_EQ(w.Document().Tool(), ToolCode::Pointer);
    EXPECT_TRUE(f.Shows(QCursor(Qt::ArrowCursor)));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, EachTool,
    ::testing::Values(ToolCase{ToolCode::Entity, 1, false, 1}, ToolCase{ToolCode::Stamp, 3, false, 1},
                      ToolCase{ToolCode::Note, 4, false, 1}, ToolCase{ToolCode::Identifying, 2, true, 1},
                      ToolCase{ToolCode::NonIdentifying, 2, true, 1}, ToolCase{ToolCode::Informative, 2, true, 1},
                      ToolCase{ToolCode::ManyToMany, 2, true, 3}));

// The data-flow tools on the level of a decomposed process: each new object lies on that level,
// its corner kept inside the drawing area; a flow drawn from the new process to the new store.
TEST(WindowTools, DataFlowToolsPlaceAndConnectOnTheShownLevel) {
    ToolWindow f;
    tf_design& w = *f.window;
    TProces& sell = *w.Project().Processes.AddNew();
    sell.LOWESTLEVEL = false;
    w.Document().SetDiagramKind(DiagramKind::Dfd);
    w.Document().SetDfdLevel(sell.ID);
    const struct {
        ToolCode tool;
        int cursor;
        Point click;
        Point corner;
    } tools[] = {{ToolCode::Process, 7, {3, 2}, {1, 1}},
                 {ToolCode::DataStore, 9, {300, 100}, {295, 95}},
                 {ToolCode::Terminator, 10, {300, 300}, {295, 295}}};
    for (const auto& t : tools) {
        w.Document().SelectTool(t.tool, false);
        EXPECT_TRUE(f.Shows(DesignCursor(t.cursor)));
        QTest::mouseClick(f.Viewport(), Qt::LeftButton, Qt::NoModifier, f.At(t.click));
        EXPECT_EQ(w.Document().Tool(), ToolCode::Pointer);
    }
    ASSERT_EQ(w.Controller().Shapes().Count(), 3);
    const TProces& process = *w.Project().Processes.GetItem(w.Project().Processes.Count() - 1);
    const TDataStore& store = *w.Project().DataStores.GetItem(w.Project().DataStores.Count() - 1);
    const TTerminator& terminator = *w.Project().Terminators.GetItem(w.Project().Terminators.Count() - 1);
    EXPECT_EQ(std::vector<int32_t>({process.PROCESSID, store.PROCESSID, terminator.PROCESSID}),
              std::vector<int32_t>(3, sell.ID));
    EXPECT_EQ(process.PROCESSNO, 1);
    EXPECT_EQ(std::vector<Point>({process.POSITION, store.POSITION, terminator.POSITION}),
              std::vector<Point>({tools[0].corner, tools[1].corner, tools[2].corner}));

    // Pressing an insert tool on an object creates nothing.
    w.Document().SelectTool(ToolCode::Terminator, false);
    QTest::mouseClick(f.Viewport(), Qt::LeftButton, Qt::NoModifier, f.At({305, 305}));
    EXPECT_EQ(w.Project().Terminators.Count(), 1);

    w.Document().SelectTool(ToolCode::DataFlow, false);
    EXPECT_TRUE(f.Shows(DesignCursor(8)));
    f.Drag({10, 10}, {310, 105});
    ASSERT_EQ(w.Project().DataFlows.Count(), 1);
    const TDataFlow& flow = *w.Project().DataFlows.GetItem(0);
    EXPECT_EQ(std::vector<int32_t>({flow.FROMID, flow.TOID, flow.PROCESSID}),
              std::vector<int32_t>({process.ID, store.ID, sell.ID}));
    EXPECT_EQ(w.Document().Tool(), ToolCode::Pointer);
}

TEST(WindowTools, EscapeEndsAMoveOrARubberLineButNotABreakPointMove) {
    ToolWindow f;
    tf_design& w = *f.window;
    tgraphcontext2& c = w.Controller();
    const TEntita& customer = *w.Project().Entities.FindByName("Customer");
    const QPoint on = f.At({customer.POSITION.x + 10, customer.POSITION.y + 5});
    QTest::mousePress(f.Viewport(), Qt::LeftButton, Qt::NoModifier, on);
    f.Move(on + QPoint(20, 20), Qt::LeftButton);
    ASSERT_EQ(c.DragState(), tgraphcontext::kShadowDrag);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(c.DragState(), tgraphcontext::kNoDrag);
    EXPECT_FALSE(c.ButtonDown());
    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, Qt::NoModifier, on + QPoint(20, 20));
    EXPECT_EQ(customer.POSITION, (Point{40, 40}));

    w.Document().SelectTool(ToolCode::NonIdentifying, false);
    QTest::mousePress(f.Viewport(), Qt::LeftButton, Qt::NoModifier, on);
    ASSERT_EQ(c.DragState(), tgraphcontext::kRubberLineDrag);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(c.DragState(), tgraphcontext::kNoDrag);
    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, Qt::NoModifier, on);

    w.Document().SelectTool(ToolCode::Pointer, false);
    tgraph_relace& line = *c.FindRelationshipShape(w.Project().Relations.GetItem(0)->ID);
    const Point bend = line.P[2];
    ASSERT_NE(line.InsertBreakPoint(bend.x, bend.y), -1);
    QTest::mousePress(f.Viewport(), Qt::LeftButton, Qt::NoModifier, f.At(bend));
    ASSERT_EQ(c.DragState(), tgraphcontext::kBreakPointDrag);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(c.DragState(), tgraphcontext::kBreakPointDrag);
    EXPECT_TRUE(c.ButtonDown());
    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, Qt::NoModifier, f.At(bend));
}

TEST(WindowTools, AShiftChosenToolStaysUntilARightClick) {
    ToolWindow f;
    tf_design& w = *f.window;
    w.Document().SelectTool(ToolCode::NonIdentifying, true);
    f.Drag({60, 50}, {320, 310});
    f.Drag({60, 50}, {320, 60});
    EXPECT_EQ(w.Project().Relations.Count(), 4);
    EXPECT_EQ(w.Document().Tool(), ToolCode::NonIdentifying);
    QTest::mouseClick(f.Viewport(), Qt::RightButton, Qt::NoModifier, f.At({480, 200}));
    EXPECT_EQ(w.Document().Tool(), ToolCode::Pointer);
}

TEST(WindowTools, ThePointerShowsTheSizingArrowTheHandAndTheFinger) {
    ToolWindow f;
    tf_design& w = *f.window;
    const TGraph_Base& customer = *w.Controller().FindEntityShape(w.Project().Entities.FindByName("Customer")->ID);
    const Point corner{customer.X + customer.W - 2, customer.Y + customer.H - 2};
    f.Move(f.At(corner), Qt::NoButton);
    EXPECT_TRUE(f.Shows(QCursor(Qt::SizeFDiagCursor)));
    f.Move(f.At({480, 200}), Qt::NoButton);
    EXPECT_TRUE(f.Shows(QCursor(Qt::ArrowCursor)));

    // Moving a title block: the hand while the button is held, the arrow after.
    const Point block{605, 505};
    QTest::mousePress(f.Viewport(), Qt::LeftButton, Qt::NoModifier, f.At(block));
    f.Move(f.At({615, 515}), Qt::LeftButton);
    EXPECT_TRUE(f.Shows(DesignCursor(5)));
    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, Qt::NoModifier, f.At({615, 515}));
    EXPECT_TRUE(f.Shows(QCursor(Qt::ArrowCursor)));

    // A relationship's break point.
    tgraph_relace& line = *w.Controller().FindRelationshipShape(w.Project().Relations.GetItem(0)->ID);
    ASSERT_TRUE(line.IsRouted());
    const Point bend = line.P[2];
    ASSERT_NE(line.InsertBreakPoint(bend.x, bend.y), -1);
    f.Move(f.At(bend), Qt::NoButton);
    EXPECT_TRUE(f.Shows(DesignCursor(6)));
}

// Dragging a selection rectangle to within the band of each visible edge scrolls one step per
// move; without the button, or at the surface's origin, the view stays.
TEST(WindowTools, DraggingNearAnEdgeScrollsByTheScrollStep) {
    ToolWindow f;
    f.environment.scrollStep = 7;
    tf_design& w = *f.window;
    QWidget* view = f.Viewport();
    const int right = view->width() - 5;
    const int bottom = view->height() - 5;
    const struct {
        QPoint mouse;
        Point scrolled;
    } edges[] = {{{5, 200}, {193, 200}},
                 {{200, 5}, {200, 193}},
                 {{right, 200}, {207, 200}},
                 {{200, bottom}, {200, 207}},
                 {{5, 5}, {193, 193}}};
    for (const auto& edge : edges) {
        w.Document().ScrollTo({200, 200});
        f.Move(edge.mouse, Qt::NoButton);
        EXPECT_EQ(w.Document().Tool(), ToolCode::Pointer);
        EXPECT_EQ(FromQPoint(w.Panel().ScrollPosition()), (Point{200, 200}));
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
        f.Move(edge.mouse, Qt::LeftButton);
        EXPECT_EQ(FromQPoint(w.Panel().ScrollPosition()), edge.scrolled);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, edge.mouse);
    }
    w.Document().ScrollTo({0, 0});
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    f.Move({5, 5}, Qt::LeftButton);
    EXPECT_EQ(FromQPoint(w.Panel().ScrollPosition()), (Point{0, 0}));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, {5, 5});
}

// A click gives the diagram the keys (the panel takes the focus on a click): Ctrl+A then selects
// the shapes, not the tree's items.
TEST(WindowTools, AClickOnTheDiagramTakesTheKeysFromTheTree) {
    ToolWindow f;
    tf_design& w = *f.window;
    w.Tree().setFocus();
    ASSERT_TRUE(w.Tree().hasFocus());
    QTest::mouseClick(f.Viewport(), Qt::LeftButton, Qt::NoModifier, f.At({480, 200}));
    EXPECT_TRUE(w.Panel().hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    const int selected = w.Controller().SelectedCount();
    w.Controller().SelectAllShapes();
    EXPECT_GT(selected, 1);
    EXPECT_EQ(selected, w.Controller().SelectedCount());
}

// Ctrl+drag of an attribute row: Shift down shows the copy cursor, Shift up the move cursor again,
// with the keys as X sends them (a modifier key's own event carries the state before it).
TEST(WindowTools, ShiftSwitchesTheAttributeDragCursor) {
    ToolWindow f;
    tf_design& w = *f.window;
    tgraph_entita& customer = *w.Controller().FindEntityShape(w.Project().Entities.FindByName("Customer")->ID);
    Point row{customer.X + 10, customer.Y};
    while (row.y < customer.Y + customer.H && customer.AttributeAt(row.x, row.y) == nullptr) {
        ++row.y;
    }
    ASSERT_NE(customer.AttributeAt(row.x, row.y), nullptr);
    const QPoint from = f.At(row);
    QTest::mousePress(f.Viewport(), Qt::LeftButton, Qt::ControlModifier, from);
    // The first move may come far from the press: the row under the press is dragged.
    const QPoint away = f.At({480, 200});
    QMouseEvent move(QEvent::MouseMove, away, f.Viewport()->mapToGlobal(away), Qt::NoButton, Qt::LeftButton,
                     Qt::ControlModifier);
    QCoreApplication::sendEvent(f.Viewport(), &move);
    ASSERT_EQ(w.Controller().DragState(), tgraphcontext::kAttributeDrag);
    const qint64 moving = f.Viewport()->cursor().pixmap().cacheKey();
    ASSERT_FALSE(f.Viewport()->cursor().pixmap().isNull());

    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    QTest::keyPress(keys, Qt::Key_Shift, Qt::NoModifier);
    const qint64 copying = f.Viewport()->cursor().pixmap().cacheKey();
    EXPECT_NE(copying, moving);
    QTest::keyRelease(keys, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(f.Viewport()->cursor().pixmap().cacheKey(), moving);

    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, Qt::ControlModifier, f.At({480, 200}));
    EXPECT_TRUE(f.Shows(QCursor(Qt::ArrowCursor)));
}

}  // namespace
}  // namespace zentaro::testing
