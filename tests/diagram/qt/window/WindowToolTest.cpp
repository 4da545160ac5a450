#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>

#include "WindowFixture.h"
#include "diagram/qt/window/DesignCursors.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_relace.h"

namespace zentaro::testing {
namespace {

// Tools used with the mouse on the shown window of the shop model, and the cursors they show.
struct ToolWindow : WindowFixture {
    ToolWindow() {
        InstallCursors([](const std::string& name) {
            return QString::fromStdString(std::string(std::getenv("ZENTARO_SOURCE_DIR")) + "/data/cursors/" + name +
                                          ".svg");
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

}  // namespace
}  // namespace zentaro::testing
