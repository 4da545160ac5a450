#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <vector>

#include "diagram/qt/TMvpanel.h"

namespace zentaro::testing {
namespace {

class MovablePanel : public ::testing::Test {
protected:
    MovablePanel() {
        parent.resize(600, 400);
        panel = new TMvpanel(&parent);
        panel->setGeometry(100, 80, 120, 90);
        panel->OnMouseDown = [this](MouseButton, ShiftState, QPoint p) { presses.push_back(p); };
        panel->OnPanelMove = [this](TMvpanel&, int oldX, int oldY, int newX, int newY) {
            moves.push_back({oldX, oldY, newX, newY});
        };
        parent.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(panel, Qt::LeftButton, {}, from);
        QTest::mouseMove(panel, to);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, to);
    }

    QWidget parent;
    TMvpanel* panel = nullptr;
    std::vector<QPoint> presses;
    std::vector<std::vector<int>> moves;
};

TEST_F(MovablePanel, NotMovableNeverChangesButTheOwnerGetsTheEvents) {
    Drag({60, 45}, {90, 70});
    EXPECT_EQ(panel->geometry(), QRect(100, 80, 120, 90));
    EXPECT_EQ(presses, (std::vector<QPoint>{{60, 45}}));
    EXPECT_TRUE(moves.empty());
}

TEST_F(MovablePanel, MovableMovesFromInsideAndStopsAtOne) {
    panel->SetMovable(true);
    Drag({60, 45}, {90, 35});
    EXPECT_EQ(panel->geometry(), QRect(130, 70, 120, 90));
    EXPECT_EQ(moves, (std::vector<std::vector<int>>{{100, 80, 130, 70}}));
    EXPECT_FALSE(panel->ButtonHeld());

    Drag({60, 45}, {-400, -400});
    EXPECT_EQ(panel->pos(), QPoint(1, 1));
}

TEST_F(MovablePanel, AnEdgeDragWithoutResizingDoesNothing) {
    panel->SetMovable(true);
    Drag({118, 45}, {150, 60});
    EXPECT_EQ(panel->geometry(), QRect(100, 80, 120, 90));
}

TEST_F(MovablePanel, ResizingByTheCornerKeepsAtLeastFiveByFive) {
    panel->SetMovable(true);
    panel->SetReSizeable(true);
    Drag({118, 88}, {138, 98});
    EXPECT_EQ(panel->geometry(), QRect(100, 80, 140, 100));
    Drag({138, 98}, {-300, -300});
    EXPECT_EQ(panel->size(), QSize(5, 5));
    EXPECT_TRUE(moves.empty());
}

TEST_F(MovablePanel, PaintingGoesToTheOwner) {
    int paints = 0;
    panel->OnPanelPaint = [&paints](TMvpanel&, QPainter& painter) {
        ++paints;
        painter.fillRect(0, 0, 10, 10, Qt::black);
    };
    const QImage image = panel->grab().toImage();
    EXPECT_GE(paints, 1);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));
}

}  // namespace
}  // namespace zentaro::testing
