/*
 * Drives a real DrawingPanel with mouse events, scrolling and invalidation, and checks the model,
 * the scroll bars and the pixels that result. The Panel fixture joins a panel, a context and a
 * one-entity project; its tests set positions and page settings first, then the zoom, then show
 * the panel. Pixels are read from a fresh grab of the viewport, or from the screen where leftovers
 * of partial repaints matter. The PanelRepaint tests use a panel that records its paint events, to
 * see which areas were repainted and when.
 */
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <vector>

#include "diagram/qt/panel/PanelFixture.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

class Panel : public ::testing::Test {
protected:
    Panel() {
        panel.resize(500, 400);
        panel.ConnectContext(context);
        // EntityBox copies POSITION when it is constructed, so a test that wants another place has
        // to change it before making the box.
        customer.POSITION = {100, 100};
    }

    // The content size follows the zoom, as the window sets it.
    void SetZoom(int32_t percent) {
        // The zoom has to be set first, because the content size below is computed through it.
        context.SetViewportExtent(percent);
        panel.SetContentSize(
            QSize(context.LogicalToDeviceX(context.ExtentX()), context.LogicalToDeviceY(context.ExtentY())));
    }
    void ShowPanel() {
        panel.show();
        // A failure here leaves ShowPanel but not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    // Both points are in viewport pixels, so they depend on the zoom and the scroll position. A
    // one-pixel move comes between the press and the jump to the target.
    void Drag(QPoint from, QPoint to) {
        QWidget* viewport = panel.viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + QPoint(1, 1));
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    }

    // The order of these members matters: context is built from the panel's canvas and metrics and
    // from settings, so it is declared last and destroyed first.
    TestProject project;
    TEntita& customer = project.build.Entity("Customer");
    StaticDrawingSettings settings;
    DrawingPanel panel;
    PanelContext context{panel.Canvas(), panel.Metrics(), settings};
};

TEST_F(Panel, DraggingABoxMovesItAndItsModelPosition) {
    SetZoom(100);
    EntityBox& box = NewGraphObject<EntityBox>(context, project.model, customer.ID);
    ShowPanel();

    // The press is 20 units inside the box, and the box keeps that offset: it moves by (50, 30)
    // from (100, 100) to (150, 130).
    Drag({120, 120}, {170, 150});
    EXPECT_EQ(customer.POSITION, (Point{150, 130}));
    EXPECT_EQ((Point{box.X, box.Y}), (Point{150, 130}));
    EXPECT_TRUE(context.IsSelected(&box));
    EXPECT_EQ(context.DragState(), tgraphcontext::kNoDrag);
}

TEST_F(Panel, AtAZoomAndScrolledTheDragIsConvertedToDiagramUnits) {
    customer.POSITION = {400, 300};
    SetZoom(140);
    EntityBox& box = NewGraphObject<EntityBox>(context, project.model, customer.ID);
    ShowPanel();
    panel.SetScrollPosition({500, 380});
    // A scroll bar limits what it is given to its range, so this confirms that the pixel numbers
    // below hold.
    ASSERT_EQ(panel.ScrollPosition(), QPoint(500, 380));

    // The box's corner (400, 300) is at pixel (560, 420) of the surface, (60, 40) in view;
    // 70 pixels right and 28 down are 50 and 20 units.
    Drag({70, 50}, {140, 78});
    EXPECT_EQ(customer.POSITION, (Point{450, 320}));
    EXPECT_EQ((Point{box.X, box.Y}), (Point{450, 320}));
}

TEST_F(Panel, OnlyTheViewIsAWidgetWhateverTheSurface) {
    SetZoom(140);
    ShowPanel();
    // The extent of 15000 x 20000 units times 1.4.
    EXPECT_EQ(panel.ContentSize(), QSize(21000, 28000));
    EXPECT_LE(panel.viewport()->width(), 500);
    EXPECT_EQ(panel.horizontalScrollBar()->maximum(), 21000 - panel.viewport()->width());
    EXPECT_EQ(panel.verticalScrollBar()->maximum(), 28000 - panel.viewport()->height());
    const Rect visible = panel.GetVisibleRect();
    EXPECT_EQ(visible.left, 0);
    // At 140 % the width still equals the viewport's, so the visible rectangle is in pixels, not
    // in diagram units.
    EXPECT_EQ(visible.Width(), panel.viewport()->width());
}

// Pages of 300 by 200 units and a 10 mm grid (39 units) at 100 %.
TEST_F(Panel, AGrabShowsPageBordersLabelsAndGridDots) {
    settings.paperWidth = 300;
    settings.paperHeight = 200;
    context.ReadPageAndGrid();
    context.SetExtent(20 * 300, 20 * 200);
    context.SetGridSize(10, 10);
    // Comes after SetExtent, since SetZoom derives the content size from the extent.
    SetZoom(100);
    ShowPanel();

    const QImage image = panel.viewport()->grab().toImage();
    ASSERT_TRUE(image.save(GrabPath("diagram_panel_grab")));

    // Grid dots at multiples of 39, nothing between them.
    for (const QPoint dot : {QPoint(39, 39), QPoint(78, 117), QPoint(273, 156), QPoint(351, 39)}) {
        // A dot is a single pixel: its neighbours to the right and below have to be light.
        EXPECT_TRUE(IsDark(image, dot.x(), dot.y())) << dot.x() << "," << dot.y();
        EXPECT_FALSE(IsDark(image, dot.x() + 1, dot.y())) << dot.x() << "," << dot.y();
        EXPECT_FALSE(IsDark(image, dot.x(), dot.y() + 1)) << dot.x() << "," << dot.y();
    }
    // Dotted page borders at x = 300 and y = 200: every other pixel along them is dark.
    int borderX = 0;
    int borderY = 0;
    // 160 pixels are sampled on each border, so a dotted line gives about 80 dark ones, while a
    // solid line would give 160 and fail. Neither x = 300 nor y = 200 is a multiple of 39, so no
    // grid dot adds to the count.
    for (int i = 20; i < 180; ++i) {
        borderX += IsDark(image, 300, i) ? 1 : 0;
        borderY += IsDark(image, i + 100, 200) ? 1 : 0;
    }
    EXPECT_GE(borderX, 60);
    EXPECT_LE(borderX, 100);
    EXPECT_GE(borderY, 60);
    EXPECT_LE(borderY, 100);
    for (int i = 20; i < 180; ++i) {
        EXPECT_FALSE(IsDark(image, 299, i) || IsDark(image, 301, i)) << i;
    }
    // The labels "[1,1]", "[2,1]" and "[1,2]" just inside their pages' corners.
    const auto inkIn = [&image](QRect r) {
        int ink = 0;
        // QRect's bottom() and right() are the last row and column inside it, hence <=.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                ink += IsDark(image, x, y) ? 1 : 0;
            }
        }
        return ink;
    };
    EXPECT_GT(inkIn({5, 5, 30, 14}), 10);
    EXPECT_GT(inkIn({305, 5, 30, 14}), 10);
    EXPECT_GT(inkIn({5, 205, 30, 14}), 10);
    // A control area between the labels. None of the four areas contains a grid dot, so the ink
    // counted above comes from the labels.
    EXPECT_EQ(inkIn({100, 5, 30, 14}), 0);
}

TEST_F(Panel, ScrollingMovesTheOrigin) {
    settings.paperWidth = 300;
    settings.paperHeight = 200;
    context.ReadPageAndGrid();
    context.SetExtent(20 * 300, 20 * 200);
    // Without the grid, its dots cannot be mistaken for the border.
    context.SetShowGrid(false);
    SetZoom(200);
    ShowPanel();
    panel.SetScrollPosition({590, 0});

    // The border at x = 300 units is at pixel 600 of the surface, 10 in view.
    const QImage image = panel.viewport()->grab().toImage();
    int dark = 0;
    for (int y = 20; y < 380; ++y) {
        dark += IsDark(image, 10, y) ? 1 : 0;
    }
    // The dotted border darkens about half of the 360 rows. The horizontal border at 200 units is
    // at pixel 400, below the sampled rows.
    EXPECT_GT(dark, 100);
}

// What the window shows is what the partial repaints left: the screen, not a fresh rendering.
TEST_F(Panel, TheDragFeedbackLeavesNoTraceBehind) {
    SetZoom(100);
    ShowPanel();
    QWidget* viewport = panel.viewport();
    const auto screen = [&] {
        // Lets pending repaints reach the window before the screen is read.
        QCoreApplication::processEvents();
        return panel.screen()->grabWindow(panel.winId()).toImage();
    };
    const auto at = [&](const QImage& image, int x, int y) {
        // The grab covers the whole panel, so viewport coordinates are shifted to the panel's.
        const QPoint p = viewport->mapTo(&panel, QPoint(x, y));
        return IsDark(image, p.x(), p.y());
    };

    // There is no shape here, so the drag pulls a frame from (20, 250). At (350, 60) its right
    // edge is x = 350 and its top edge y = 60; pulled back to (200, 120), they are x = 200 and y =
    // 120.
    QTest::mousePress(viewport, Qt::LeftButton, {}, {20, 250});
    QTest::mouseMove(viewport, {21, 251});
    QTest::mouseMove(viewport, {350, 60});
    QImage image = screen();
    EXPECT_TRUE(at(image, 350, 150));
    EXPECT_TRUE(at(image, 200, 60));

    QTest::mouseMove(viewport, {200, 120});
    image = screen();
    EXPECT_FALSE(at(image, 350, 150));  // the old right edge is gone
    EXPECT_FALSE(at(image, 250, 60));   // and the old top edge
    EXPECT_TRUE(at(image, 200, 180));
    EXPECT_TRUE(at(image, 100, 120));

    QTest::mouseRelease(viewport, Qt::LeftButton, {}, {200, 120});
    image = screen();
    EXPECT_FALSE(at(image, 200, 180));
    EXPECT_FALSE(at(image, 100, 120));
}

// Records the areas it is asked to paint.
class RecordingPanel : public DrawingPanel {
public:
    // The union of the areas since a test last reset it; paints keeps one region for each event,
    // in order.
    QRegion painted;
    std::vector<QRegion> paints;

protected:
    void paintEvent(QPaintEvent* event) override {
        painted += event->region();
        paints.push_back(event->region());
        DrawingPanel::paintEvent(event);
    }
};

// A shape whose first drawing changes an area elsewhere, as a relationship does when its route
// changed since the last draw pass.
class RoutingShape : public EntityBox {
public:
    using EntityBox::EntityBox;
    void Draw() override {
        EntityBox::Draw();
        if (first_) {
            // Cleared so that later draws add nothing; otherwise each repaint would ask for
            // another.
            first_ = false;
            Context().UpdateList().AddRect({300, 200, 310, 210});
        }
    }

private:
    bool first_ = true;
};

TEST(PanelRepaint, AreasADrawPassLeavesPendingArePaintedRightAfter) {
    TestProject project;
    TEntita& entity = project.build.Entity("E");
    StaticDrawingSettings settings;
    RecordingPanel panel;
    panel.resize(400, 300);
    PanelContext context{panel.Canvas(), panel.Metrics(), settings};
    panel.ConnectContext(context);
    panel.SetContentSize({15000, 20000});
    // Made before the panel is shown, so the first paint draws it and leaves its area pending.
    NewGraphObject<RoutingShape>(context, project.model, entity.ID);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // The flush is queued after the paint, and its repaint after the flush.
    (void)QTest::qWaitFor([&] { return panel.paints.size() >= 2; }, 30000);

    EXPECT_EQ(context.UpdateList().Count(), 0);
    // The result of the wait is dropped, so a wait that ran out is reported here.
    ASSERT_GE(panel.paints.size(), 2u);
    // The area from (300, 200) to (310, 210) grown by one pixel on each side: 10 + 2 = 12.
    EXPECT_EQ(panel.paints.back().boundingRect(), QRect(299, 199, 12, 12));
}

TEST(PanelRepaint, AreasAreTranslatedByTheScrollPositionAndClippedToTheView) {
    RecordingPanel panel;
    panel.resize(300, 200);
    panel.SetContentSize({2000, 2000});
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.SetScrollPosition({200, 100});
    QCoreApplication::processEvents();

    // The repaint caused by scrolling has been handled by now and is forgotten, so what follows
    // comes from the invalidation.
    panel.painted = QRegion();
    panel.InvalidateRect({250, 150, 300, 180});
    QCoreApplication::processEvents();
    // Less the scroll position, 250 - 200 = 50 and 150 - 100 = 50; the size of 50 x 30 stays as it
    // was.
    EXPECT_EQ(panel.painted.boundingRect(), QRect(50, 50, 50, 30));

    panel.painted = QRegion();
    panel.InvalidatePolygon({{{150, 50}, {260, 50}, {260, 160}, {150, 160}, {150, 50}}});
    QCoreApplication::processEvents();
    // The polygon's bounds become -50 to 60 both ways, and the view cuts off what lies below 0.
    EXPECT_EQ(panel.painted.boundingRect(), QRect(0, 0, 60, 60));
}

}  // namespace
}  // namespace zentaro::testing
