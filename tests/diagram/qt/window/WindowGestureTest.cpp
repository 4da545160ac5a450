#include <gtest/gtest.h>

#include <QTest>

#include "WindowFixture.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_relace.h"

namespace zentaro::testing {
namespace {

// Mouse and keys on the shown window, as a user gives them.
struct Gestures : WindowFixture {
    tf_design& Shown() {
        tf_design& w = Open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(20);  // the first paint routes the lines
        return w;
    }
    QWidget* Viewport() { return window->Panel().viewport(); }
    // A diagram point (100 % zoom) as a point of the panel's viewport.
    QPoint At(Point p) { return QPoint(p.x, p.y) - window->Panel().ScrollPosition(); }
};

TEST(WindowGestures, ClickARelationshipSelectAllAndDeleteLeavesAnEmptyModel) {
    Gestures f;
    tf_design& w = f.Shown();
    const TRelace& places = *w.Project().Relations.GetItem(0);
    const tgraph_relace& line = *w.Controller().FindRelationshipShape(places.ID);
    ASSERT_TRUE(line.IsRouted());
    QTest::mouseClick(f.Viewport(), Qt::LeftButton, Qt::NoModifier, f.At(line.P[2]));
    ASSERT_EQ(w.Controller().Selection().Focused(), &line);

    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.Controller().SelectedCount(), 6);  // the line, three entities, the note and the title block
    f.p.global.prompt.answers = {PromptAnswer::Yes};
    QTest::keyClick(&w, Qt::Key_Delete);

    EXPECT_EQ(f.Questions(), std::vector<std::string>{"Are you sure you want to delete 6 selected objects"});
    EXPECT_EQ(w.Project().Entities.Count(), 0);
    EXPECT_EQ(w.Project().Relations.Count(), 0);
    EXPECT_EQ(w.Project().FreeTexts.Count(), 0);
    EXPECT_EQ(w.Project().Stamps.Count(), 0);
    EXPECT_EQ(w.Controller().Shapes().Count() + w.Controller().Connectors().Count(), 0);
    w.repaint();
}

TEST(WindowGestures, TheEntityToolPlacesAnEntityAtTheClickAndReturnsToThePointer) {
    Gestures f;
    tf_design& w = f.Shown();
    w.Document().SelectTool(ToolCode::Entity, false);
    QTest::mouseClick(f.Viewport(), Qt::LeftButton, Qt::NoModifier, f.At({205, 305}));
    ASSERT_EQ(w.Project().Entities.Count(), 4);
    const TEntita& added = *w.Project().Entities.GetItem(3);
    EXPECT_EQ(added.POSITION, (Point{200, 300}));
    EXPECT_NE(w.Controller().FindEntityShape(added.ID), nullptr);
    EXPECT_EQ(w.Document().Tool(), ToolCode::Pointer);
    EXPECT_TRUE(w.Project().IsModified());
}

TEST(WindowGestures, DraggingAnEntityMovesItInTheModel) {
    Gestures f;
    tf_design& w = f.Shown();
    const TEntita& customer = *w.Project().Entities.FindByName("Customer");
    const QPoint from = f.At({customer.POSITION.x + 10, customer.POSITION.y + 5});
    QTest::mousePress(f.Viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(30, 20), f.Viewport()->mapToGlobal(from + QPoint(30, 20)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Viewport(), &move);
    QTest::mouseRelease(f.Viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(30, 20));
    EXPECT_EQ(customer.POSITION, (Point{70, 60}));
    EXPECT_TRUE(w.Project().IsModified());
}

}  // namespace
}  // namespace zentaro::testing
