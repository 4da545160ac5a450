#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <QTest>
#include <string>
#include <vector>

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/qt/DrawingPanel.h"
#include "project/editing/ModelEditing.h"
#include "support/project/ModelBuilder.h"

// A paint of part of the panel leaves there what a paint of the whole panel leaves: what lies
// across the part's edge (entity boxes with their shadows and rows, lines, labels) is drawn.
namespace zentaro::testing {
namespace {

int Differences(const QImage& part, const QImage& whole, const QRect& area) {
    int differences = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            differences += part.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
        }
    }
    return differences;
}

TEST(PartialPaint, APartOfThePanelGetsThePixelsOfAWholePaint) {
    TestProject project;
    std::vector<TEntita*> entities;
    for (int e = 0; e < 12; ++e) {
        TEntita& entity = project.build.Entity("Entity" + std::to_string(e));
        entity.POSITION = {(e % 4) * 160 + 10, (e / 4) * 170 + 10};
        project.build.Key(entity, "id" + std::to_string(e), kIntegerType);
        project.build.Attribute(entity, "name", kStringType);
        entities.push_back(&entity);
    }
    for (int e = 1; e < 12; ++e) {
        AddRelation(project.model, entities[e - 1]->ID, entities[e]->ID, TRelace::kNonIdentifying);
    }
    project.model.CreateMainSubmodel();
    project.model.UpdateSubmodelItems();
    StaticDrawingSettings settings;
    settings.pageVisible = false;
    DrawingPanel panel;
    panel.resize(600, 400);
    tgraphcontext2 context(panel.Canvas(), panel.Metrics(), settings, project.model);
    panel.ConnectContext(context);
    context.View().settings.displayLevel = DisplayLevel::Attributes;
    context.SetShadow(true);
    project.model.IDSUBMOD = 0;
    context.BuildErdDiagram(*project.model.Submodels.FindById(0));
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    for (const int32_t zoom : {100, 150, 40}) {
        context.SetViewportExtent(zoom);
        panel.SetContentSize(
            QSize(context.LogicalToDeviceX(context.ExtentX()), context.LogicalToDeviceY(context.ExtentY())));
        context.LayoutAll();
        context.SetDirty(true);
        const QSize size = panel.viewport()->size();
        QImage whole(size, QImage::Format_ARGB32);
        panel.viewport()->render(&whole);  // the first paint assigns the connector sides
        QImage again(size, QImage::Format_ARGB32);
        panel.viewport()->render(&again);
        ASSERT_EQ(Differences(again, whole, QRect(QPoint(), size)), 0) << "zoom " << zoom;
        // Strips beside and below the first entity's box hold only its shadow.
        const Rect box = context.Shapes().GetItem(0)->GetBounds();
        const QPoint right(context.LogicalToDeviceX(box.right) + 1, context.LogicalToDeviceY(box.top) + 8);
        const QPoint below(context.LogicalToDeviceX(box.left) + 8, context.LogicalToDeviceY(box.bottom) + 1);
        for (const QRect area :
             {QRect(right, QSize(2, 10)), QRect(below, QSize(10, 2)), QRect(97, 61, 150, 90), QRect(0, 0, 40, 400),
              QRect(171, 176, 300, 120), QRect(size.width() - 7, 0, 7, size.height())}) {
            QImage part(size, QImage::Format_ARGB32);
            part.fill(Qt::red);
            panel.viewport()->render(&part, area.topLeft(), QRegion(area));
            EXPECT_EQ(Differences(part, whole, area & QRect(QPoint(), size)), 0)
                << "zoom " << zoom << ", area " << area.x() << "," << area.y();
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
