#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/qt/DrawingPanel.h"
#include "support/project/ModelBuilder.h"

// A repaint of the diagram window's panel with QPainter on the offscreen platform: a diagram of
// 1,000 entities with 25 attributes each and 1,500 relationships (the model file benchmark's
// model), the panel 1,200 by 800 pixels at the top left of the diagram, at 100 % and at 10 %
// (where the whole diagram is in view), with key attributes or with all of them.
namespace {

using namespace zentaro;
using zentaro::testing::kIntegerType;
using zentaro::testing::kNumberType;
using zentaro::testing::kStringType;

constexpr int kEntities = 1000;
constexpr int kAttributesPerEntity = 25;

QApplication& App() {
    static int argc = 1;
    static char name[] = "DiagramPaintBench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

struct PaintModel {
    PaintModel() {
        std::vector<TEntita*> entities;
        std::vector<TAtribut*> keys;
        for (int e = 0; e < kEntities; ++e) {
            const std::string name = "Entity" + std::to_string(e);
            TEntita& entity = p.build.Entity(name);
            entity.POSITION = {(e % 50) * 200 + 1, (e / 50) * 300 + 1};
            keys.push_back(&p.build.Key(entity, name + "_id", kIntegerType));
            for (int a = 1; a < kAttributesPerEntity; ++a) {
                const int type = a % 3 == 0 ? kIntegerType : (a % 3 == 1 ? kStringType : kNumberType);
                p.build.Attribute(entity, name + "_col" + std::to_string(a), type);
            }
            entities.push_back(&entity);
        }
        for (int r = 0; r < kEntities * 3 / 2; ++r) {
            const int parent = r % kEntities;
            const int child =
                (r * 37 + 11) % kEntities == parent ? (parent + 1) % kEntities : (r * 37 + 11) % kEntities;
            TRelace& relation = p.build.Relation(*entities[parent], *entities[child], TRelace::kNonIdentifying);
            p.build.ForeignKey(*entities[child], *keys[parent], relation).NAME += "_" + std::to_string(r);
        }
        p.model.CreateMainSubmodel();
        p.model.UpdateSubmodelItems();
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
