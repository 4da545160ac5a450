#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "GeneratedModel.h"
#include "diagram/controller/tgraphcontext2.h"
#include "diagram/qt/DrawingPanel.h"
#include "support/project/ModelBuilder.h"

// A repaint of the diagram window's panel with QPainter on the offscreen platform: the main model
// of the model file benchmark's model of 1,000 entities, the panel 1,200 by 800 pixels at the top
// left of the diagram, at 100 % and at 10 % (where the whole diagram is in view), with key
// attributes or with all of them.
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
    PaintModel() {
        zentaro::bench::BuildGeneratedModel(p, kEntities);
        settings.pageVisible = false;
    }

    zentaro::testing::TestProject p;
    StaticDrawingSettings settings;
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

}  // namespace

BENCHMARK(BM_Repaint100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint100AllAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint10AllAttributes)->Unit(benchmark::kMillisecond);
