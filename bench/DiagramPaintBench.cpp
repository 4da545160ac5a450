#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedModel.h"
#include "diagram/controller/tgraphcontext2.h"
#include "diagram/objects/PaintIndex.h"
#include "diagram/qt/DrawingPanel.h"
#include "support/project/ModelBuilder.h"

// A repaint of the diagram window's panel with QPainter on the offscreen platform: the main model
// of the model file benchmark's model of 1,000 entities, the panel 1,200 by 800 pixels at the top
// left of the diagram, at 100 % and at 10 % (where the whole diagram is in view), with key
// attributes or with all of them. The whole diagram is painted too, at 1,000 and 10,000 entities:
// at 100 % tile by tile, the panel scrolled over every part of the diagram, and at the zoom that
// shows all of it in the panel; "objects_per_tile" says how many objects reach a tile.
namespace {

using namespace zentaro;
constexpr int kEntities = 1000;

// Made once and never destroyed: the fonts and widgets of the benchmarks outlive it otherwise.
QApplication& App() {
    static int argc = 1;
    static char name[] = "DiagramPaintBench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

struct PaintModel {
    explicit PaintModel(int entities = kEntities) { zentaro::bench::BuildGeneratedModel(p, entities); }

    zentaro::testing::TestProject p;
    StaticDrawingSettings settings;  // the program's defaults: page borders and labels drawn
};

void Repaint(benchmark::State& state, int32_t zoom, DisplayLevel level) {
    App();
    static PaintModel model;
    DrawingPanel panel;
    panel.resize(1200, 800);
    tgraphcontext2 context(panel.Canvas(), panel.Metrics(), model.settings, model.p.model);
    panel.ConnectContext(context);
    context.View().settings.displayLevel = level;
    model.p.model.IDSUBMOD = 0;
    context.BuildErdDiagram(*model.p.model.Submodels.FindById(0));
    context.SetViewportExtent(zoom);
    panel.SetContentSize(
        QSize(context.LogicalToDeviceX(context.ExtentX()), context.LogicalToDeviceY(context.ExtentY())));
    context.LayoutAll();
    context.SetDirty(true);
    panel.show();
    QCoreApplication::processEvents();
    QImage image(panel.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    panel.viewport()->render(&image);  // the first paint assigns the connector sides
    for (auto _ : state) {
        panel.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["shapes"] = context.Shapes().Count();
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
}

void BM_Repaint100(benchmark::State& state) {
    Repaint(state, 100, DisplayLevel::PrimaryKeys);
}
void BM_Repaint100AllAttributes(benchmark::State& state) {
    Repaint(state, 100, DisplayLevel::Attributes);
}
void BM_Repaint10(benchmark::State& state) {
    Repaint(state, 10, DisplayLevel::PrimaryKeys);
}
void BM_Repaint10AllAttributes(benchmark::State& state) {
    Repaint(state, 10, DisplayLevel::Attributes);
}

PaintModel& ModelOf(int entities) {
    static std::map<int, std::unique_ptr<PaintModel>> models;
    std::unique_ptr<PaintModel>& model = models[entities];
    if (!model) {
        model = std::make_unique<PaintModel>(entities);
    }
    return *model;
}

// The right and bottom edges of the shapes, in diagram units.
QSize DiagramSize(const tgraphcontext& context) {
    QSize size(0, 0);
    for (const TGraph_Base* shape : context.Shapes()) {
        size = size.expandedTo(QSize(shape->X + shape->W, shape->Y + shape->H));
    }
    return size;
}

// The objects a paint of each tile draws, on average: what reaches the tile, the lines across it
// included.
double ObjectsPerTile(tgraphcontext& context, QSize pixels, QSize view) {
    const PaintIndex& index = context.CurrentPaintIndex();
    double found = 0;
    int tiles = 0;
    for (int y = 0; y < pixels.height(); y += view.height()) {
        for (int x = 0; x < pixels.width(); x += view.width()) {
            const Point a = context.DeviceToLogical({x, y});
            const Point b = context.DeviceToLogical({x + view.width(), y + view.height()});
            found += static_cast<double>(index.Find({a.x, a.y, b.x, b.y}).size());
            ++tiles;
        }
    }
    return found / std::max(1, tiles);
}

// Every part of the diagram painted once per iteration: at 100 % the panel is scrolled tile by
// tile over the whole diagram; fitted, the zoom is the largest that shows all of it in the panel.
void PaintWhole(benchmark::State& state, bool fitted) {
    App();
    PaintModel& model = ModelOf(static_cast<int>(state.range(0)));
    DrawingPanel panel;
    panel.resize(1200, 800);
    tgraphcontext2 context(panel.Canvas(), panel.Metrics(), model.settings, model.p.model);
    panel.ConnectContext(context);
    context.View().settings.displayLevel = DisplayLevel::Attributes;
    model.p.model.IDSUBMOD = 0;
    context.BuildErdDiagram(*model.p.model.Submodels.FindById(0));
    context.SetViewportExtent(100);
    context.LayoutAll();
    const QSize units = DiagramSize(context);
    panel.show();
    QCoreApplication::processEvents();
    const QSize view = panel.viewport()->size();
    int32_t zoom = 100;
    if (fitted) {
        zoom = std::max(1, std::min(view.width() * 100 / std::max(1, units.width()),
                                    view.height() * 100 / std::max(1, units.height())));
    }
    context.SetViewportExtent(zoom);
    panel.SetContentSize(
        QSize(context.LogicalToDeviceX(context.ExtentX()), context.LogicalToDeviceY(context.ExtentY())));
    context.SetDirty(true);
    QCoreApplication::processEvents();
    const QSize pixels(context.LogicalToDeviceX(units.width()), context.LogicalToDeviceY(units.height()));
    QImage image(view, QImage::Format_ARGB32_Premultiplied);
    panel.viewport()->render(&image);  // the first paint assigns the connector sides
    int tiles = 0;
    double painting = 0;
    for (auto _ : state) {
        tiles = 0;
        const std::clock_t start = std::clock();
        for (int y = 0; y < pixels.height(); y += view.height()) {
            for (int x = 0; x < pixels.width(); x += view.width()) {
                panel.SetScrollPosition(QPoint(x, y));
                panel.viewport()->render(&image);
                benchmark::DoNotOptimize(image.constBits());
                ++tiles;
            }
        }
        painting += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }
    state.counters["shapes"] = context.Shapes().Count();
    state.counters["tiles"] = tiles;
    state.counters["zoom"] = zoom;
    state.counters["objects_per_tile"] = ObjectsPerTile(context, pixels, view);
    state.counters["cpu_ms_per_tile"] = painting * 1e3 / static_cast<double>(tiles * state.iterations());
}

void BM_PaintWholeDiagram100(benchmark::State& state) {
    PaintWhole(state, false);
}
void BM_PaintWholeDiagramFitted(benchmark::State& state) {
    PaintWhole(state, true);
}

}  // namespace

BENCHMARK(BM_PaintWholeDiagram100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaintWholeDiagramFitted)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint100AllAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint10AllAttributes)->Unit(benchmark::kMillisecond);
