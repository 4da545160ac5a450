#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/qt/DrawingPanel.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_relace.h"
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

// Entities named Entity0.. with a key each, placed in rows of `across` boxes.
std::vector<TEntita*> EntityGrid(TestProject& project, int count, int across, Point step) {
    std::vector<TEntita*> entities;
    for (int e = 0; e < count; ++e) {
        TEntita& entity = project.build.Entity("Entity" + std::to_string(e));
        entity.POSITION = {(e % across) * step.x + 10, (e / across) * step.y + 10};
        project.build.Key(entity, "id" + std::to_string(e), kIntegerType);
        entities.push_back(&entity);
    }
    return entities;
}

// The main submodel's diagram with shadows, in a panel of that size, shown.
struct ShownDiagram {
    ShownDiagram(TestProject& project, QSize size, DisplayLevel level)
        : context(panel.Canvas(), panel.Metrics(), settings, project.model) {
        settings.pageVisible = false;
        panel.resize(size);
        panel.ConnectContext(context);
        context.View().settings.displayLevel = level;
        context.SetShadow(true);
        project.model.IDSUBMOD = 0;
        context.BuildErdDiagram(*project.model.Submodels.FindById(0));
    }

    StaticDrawingSettings settings;
    DrawingPanel panel;
    tgraphcontext2 context;
};

TEST(PartialPaint, APartOfThePanelGetsThePixelsOfAWholePaint) {
    TestProject project;
    const std::vector<TEntita*> entities = EntityGrid(project, 12, 4, {160, 170});
    for (TEntita* entity : entities) {
        project.build.Attribute(*entity, "name", kStringType);
    }
    for (int e = 1; e < 12; ++e) {
        AddRelation(project.model, entities[e - 1]->ID, entities[e]->ID, TRelace::kNonIdentifying);
    }
    project.model.CreateMainSubmodel();
    project.model.UpdateSubmodelItems();
    ShownDiagram shown(project, QSize(600, 400), DisplayLevel::Attributes);
    DrawingPanel& panel = shown.panel;
    tgraphcontext2& context = shown.context;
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

// The panel as it is painted with nothing left out: every object drawn, the painter cutting
// nothing but the image's edge.
QImage PaintedWhole(DrawingPanel& panel, tgraphcontext& context) {
    QImage image(panel.viewport()->size(), QImage::Format_ARGB32);
    image.fill(panel.BackgroundColor());
    QPainter painter(&image);
    panel.Canvas().Begin(painter, -panel.ScrollPosition(), QRect());
    context.SetDrawArea({});
    context.SetVisibleRect(panel.GetVisibleRect());
    context.DrawAll(true);
    panel.Canvas().End();
    return image;
}

// Parts of the panel painted with only the objects whose areas reach them leave there what a paint
// of everything leaves, also right after edits that move what lines, labels and end marks cover:
// lines run across the diagram between boxes far apart, so most cross a part without ending in it.
TEST(PartialPaint, APartLeavesTheObjectsThatMissItOutAndNothingElse) {
    TestProject project;
    const std::vector<TEntita*> entities = EntityGrid(project, 36, 6, {190, 210});
    std::vector<TRelace*> relations;
    for (int r = 0; r < 36; ++r) {
        const int child = (r * 7 + 5) % 36;
        TRelace* relation = AddRelation(project.model, entities[r]->ID, entities[child == r ? 0 : child]->ID,
                                        static_cast<uint8_t>(r % 3));
        relation->NAME = "relationship number " + std::to_string(r);
        relation->CARDINALITYNVALUE = r % 4 == 0 ? 3 : -1;
        relations.push_back(relation);
    }
    relations[1]->SetPoints({{900, 60}, {80, 1100}});
    relations.push_back(AddRelation(project.model, entities[14]->ID, entities[14]->ID, TRelace::kNonIdentifying));
    project.model.CreateMainSubmodel();
    project.model.UpdateSubmodelItems();
    ShownDiagram shown(project, QSize(500, 360), DisplayLevel::PrimaryKeys);
    DrawingPanel& panel = shown.panel;
    tgraphcontext2& context = shown.context;
    context.SetViewportExtent(100);
    panel.SetContentSize(
        QSize(context.LogicalToDeviceX(context.ExtentX()), context.LogicalToDeviceY(context.ExtentY())));
    context.LayoutAll();
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const auto line = [&](int r) { return context.FindRelationshipShape(relations[r]->ID); };

    const std::vector<std::pair<std::string, std::function<void()>>> edits = {
        {"nothing", [] {}},
        {"box moved across the view", [&] { context.FindEntityShape(entities[35]->ID)->MoveTo(260, 150); }},
        {"relationships renamed",
         [&] {
             for (TRelace* relation : relations) {
                 relation->NAME += " with a much longer name than it had before";
             }
             project.model.SetModified(true);
         }},
        {"font enlarged",
         [&] {
             Font font = context.GetFont();
             font.size += 6;
             context.SetFont(font);
         }},
        {"label moved", [&] { line(9)->MoveLabel(200, 240); }},
        {"break point dragged",
         [&] {
             context.StartBreakPointDrag(line(1), 0, 900, 60);
             context.DoubleLine().X = 300;
             context.DoubleLine().Y = 120;
             context.EndBreakPointDrag();
         }},
        {"relationship deleted", [&] { context.FreeObject(line(2)); }},
        {"names hidden, lines bent",
         [&] {
             context.View().settings.flags.Set(ViewFlag::RelationshipNames, false);
             context.View().settings.flags.Set(ViewFlag::StraightLines, false);
             context.RefreshDiagram();
         }},
        {"zoomed out",
         [&] {
             context.SetViewportExtent(60);
             panel.SetContentSize(
                 QSize(context.LogicalToDeviceX(context.ExtentX()), context.LogicalToDeviceY(context.ExtentY())));
         }},
    };
    const QSize size = panel.viewport()->size();
    for (const auto& [edit, apply] : edits) {
        apply();
        for (const QPoint scroll : {QPoint(0, 0), QPoint(330, 420)}) {
            panel.SetScrollPosition(scroll);
            for (const QRect area :
                 {QRect(140, 90, 120, 100), QRect(0, 200, 500, 24), QRect(300, 0, 16, 360), QRect(QPoint(), size)}) {
                QImage part(size, QImage::Format_ARGB32);
                part.fill(Qt::red);
                panel.viewport()->render(&part, area.topLeft(), QRegion(area));
                const QImage whole = PaintedWhole(panel, context);
                EXPECT_EQ(Differences(part, whole, area & QRect(QPoint(), size)), 0)
                    << edit << ", scrolled to " << scroll.x() << "," << scroll.y() << ", area " << area.x() << ","
                    << area.y();
            }
        }
    }
}

// The first paint of a diagram just built, at any place and zoom, leaves what a paint of everything
// leaves, although it routes the lines as it goes and measures no label it cannot reach; so do the
// parts painted next through the index, where labels never measured count by their rows. Labels
// lie far from their lines, some in the rows of the view but left or right of it; so do page labels.
TEST(PartialPaint, TheFirstPaintOfAFreshDiagramLeavesWhatAPaintOfEverythingLeaves) {
    TestProject project;
    const std::vector<TEntita*> entities = EntityGrid(project, 30, 6, {230, 240});
    for (int r = 0; r < 30; ++r) {
        const int child = (r * 11 + 7) % 30;
        TRelace* relation = AddRelation(project.model, entities[r]->ID, entities[child == r ? 1 : child]->ID,
                                        static_cast<uint8_t>(r % 3));
        relation->NAME = "the relationship called " + std::to_string(r);
        relation->CARDINALITYNVALUE = r % 3 == 0 ? 2 : -1;
        relation->CORRECTION = r % 4 == 0 ? Point{-520 + 90 * (r % 7), 35 * (r % 5)} : Point{};
    }
    project.model.CreateMainSubmodel();
    project.model.UpdateSubmodelItems();

    struct View {
        int32_t zoom;
        QPoint scroll;
        QPoint next;  // where the parts are painted after the first paint
    };
    for (const View& view :
         {View{100, {0, 0}, {420, 380}}, View{100, {400, 300}, {0, 120}}, View{150, {760, 560}, {180, 40}},
          View{60, {90, 200}, {300, 0}}, View{35, {0, 0}, {0, 0}}}) {
        ShownDiagram shown(project, QSize(480, 340), DisplayLevel::PrimaryKeys);
        shown.settings.pageVisible = true;  // page borders and their labels too
        DrawingPanel& panel = shown.panel;
        tgraphcontext2& context = shown.context;
        context.SetViewportExtent(view.zoom);
        panel.SetContentSize(
            QSize(context.LogicalToDeviceX(context.ExtentX()), context.LogicalToDeviceY(context.ExtentY())));
        context.LayoutAll();
        // Laid out as shown, painted only when asked.
        panel.setAttribute(Qt::WA_DontShowOnScreen);
        panel.show();
        panel.SetScrollPosition(view.scroll);
        const QSize size = panel.viewport()->size();
        const QRect all(QPoint(), size);
        const std::string where = "zoom " + std::to_string(view.zoom) + ", scrolled to " +
                                  std::to_string(view.scroll.x()) + "," + std::to_string(view.scroll.y());

        QImage first(size, QImage::Format_ARGB32);
        panel.viewport()->render(&first);
        EXPECT_EQ(context.UpdateList().Count(), 0) << where << ": the first paint drew every route it made";
        panel.SetScrollPosition(view.next);
        std::vector<std::pair<QRect, QImage>> parts;
        for (const QRect area : {QRect(0, 0, 480, 30), QRect(200, 0, 60, 340), QRect(90, 150, 200, 120), all}) {
            QImage part(size, QImage::Format_ARGB32);
            part.fill(Qt::red);
            panel.viewport()->render(&part, area.topLeft(), QRegion(area));
            parts.emplace_back(area, part);
        }
        for (const auto& [area, part] : parts) {
            EXPECT_EQ(Differences(part, PaintedWhole(panel, context), area & all), 0)
                << where << ", then at " << view.next.x() << "," << view.next.y() << ", area " << area.x() << ","
                << area.y();
        }
        panel.SetScrollPosition(view.scroll);
        EXPECT_EQ(Differences(first, PaintedWhole(panel, context), all), 0) << where;
    }
}

}  // namespace
}  // namespace zentaro::testing
