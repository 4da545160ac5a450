#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "diagram/controller/tgraphcontext2.h"
#include "support/diagram/FakeTextMetrics.h"
#include "support/project/ModelBuilder.h"

// Building the diagram of a generated model (2,000 entities of 10 attributes, 3,000 relationships,
// a submodel of half the entities, two of every four, with a quarter of the relationships) as the diagram window does
// when it opens or switches a submodel: shapes from the model, attribute rows, a layout pass and a draw pass that
// assigns the connector sides, on a canvas that draws nothing; and opening a large data-flow diagram level.
namespace {

using namespace zentaro;
using zentaro::testing::kIntegerType;
using zentaro::testing::kStringType;

constexpr int kEntities = 2000;
constexpr int kAttributesPerEntity = 10;
constexpr int kRelations = 3000;

class NullCanvas : public ICanvas {
public:
    void SetMapMode(MapMode, int32_t, int32_t, int32_t, int32_t) override {}
    void MoveTo(int32_t, int32_t) override {}
    void LineTo(int32_t, int32_t) override {}
    void Polyline(const std::vector<Point>&) override {}
    void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
    void RoundRect(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void Ellipse(int32_t, int32_t, int32_t, int32_t) override {}
    void FillRect(const Rect&) override {}
    void TextOut(int32_t, int32_t, std::string_view) override {}
    void TextRect(const Rect&, int32_t, int32_t, std::string_view) override {}
    void SetPixel(int32_t, int32_t, Color) override {}
};

struct BenchDiagram {
    BenchDiagram() {
        std::vector<TEntita*> entities;
        std::vector<TAtribut*> keys;
        for (int e = 0; e < kEntities; ++e) {
            const std::string name = "Entity" + std::to_string(e);
            TEntita& entity = p.build.Entity(name);
            entity.POSITION = {(e % 50) * 200 + 1, (e / 50) * 300 + 1};
            keys.push_back(&p.build.Key(entity, name + "_id", kIntegerType));
            for (int a = 1; a < kAttributesPerEntity; ++a) {
                p.build.Attribute(entity, name + "_col" + std::to_string(a), kStringType);
            }
            entities.push_back(&entity);
        }
        for (int r = 0; r < kRelations; ++r) {
            const int parent = r % kEntities;
            const int child =
                (r * 37 + 11) % kEntities == parent ? (parent + 1) % kEntities : (r * 37 + 11) % kEntities;
            TRelace& relation = p.build.Relation(*entities[parent], *entities[child], TRelace::kNonIdentifying);
            p.build.ForeignKey(*entities[child], *keys[parent], relation);
        }
        p.model.CreateMainSubmodel();
        half = &p.build.Submodel("Half");
        // Two of every four: every second entity alone would hold no relationship of both ends.
        for (int e = 0; e < kEntities; e += e % 4 == 0 ? 1 : 3) {
            p.build.Place(*half, *entities[e], entities[e]->POSITION);
        }
        p.model.UpdateSubmodelItems();
    }

    zentaro::testing::TestProject p;
    TSubmodel* half = nullptr;
    NullCanvas canvas;
    zentaro::testing::FakeTextMetrics metrics;
    StaticDrawingSettings settings;  // the program's defaults: page borders and labels drawn
};

BenchDiagram& Diagram() {
    static BenchDiagram diagram;
    return diagram;
}

// Each round builds the shapes, lays them out and draws them, as the diagram window does on opening.
template <class BuildShapes>
void OpenRounds(benchmark::State& state, tgraphcontext2& controller, BuildShapes build) {
    for (auto _ : state) {
        build();
        controller.LayoutAll();
        controller.SetDirty(true);
        controller.DrawAll(false);
        benchmark::DoNotOptimize(controller.Shapes().Count());
    }
    state.counters["shapes"] = controller.Shapes().Count();
}

void Build(benchmark::State& state, bool submodel) {
    BenchDiagram& d = Diagram();
    tgraphcontext2 controller(d.canvas, d.metrics, d.settings, d.p.model);
    controller.View().settings.displayLevel = DisplayLevel::Attributes;
    const TSubmodel& shown = submodel ? *d.half : *d.p.model.Submodels.FindById(0);
    d.p.model.IDSUBMOD = shown.ID;
    OpenRounds(state, controller, [&] { controller.BuildErdDiagram(shown); });
    state.counters["lines"] = controller.Connectors().Count();
}

void BM_BuildMainModel(benchmark::State& state) {
    Build(state, false);
}

void BM_BuildSubmodel(benchmark::State& state) {
    Build(state, true);
}

// The tree layout of the main model's drawn diagram, fed from its shapes and written back.
void BM_TreeLayoutMainModel(benchmark::State& state) {
    BenchDiagram& d = Diagram();
    tgraphcontext2 controller(d.canvas, d.metrics, d.settings, d.p.model);
    d.p.model.IDSUBMOD = 0;
    controller.BuildErdDiagram(*d.p.model.Submodels.FindById(0));
    controller.LayoutAll();
    for (auto _ : state) {
        controller.LayOutAsTrees(50, DiagramKind::Erd, 0);
        benchmark::DoNotOptimize(d.p.model.Entities.GetItem(0)->POSITION);
    }
}

// A data-flow diagram level of n processes, terminators and data stores in turn, on a grid, with
// 1.5 data flows per shape between shapes far apart; one fixture per size.
struct BenchDfd {
    explicit BenchDfd(int n) {
        std::vector<const TBase*> shapes;
        for (int i = 0; i < n; ++i) {
            const std::string name = "Shape" + std::to_string(i);
            const Point at{(i % 100) * 160 + 1, (i / 100) * 120 + 1};
            switch (i % 3) {
                case 0: {
                    // Numbered here: the builder's next number scans every process.
                    TProces& process = *p.model.Processes.AddNew();
                    process.NAME = name;
                    process.PROCESSNO = i / 3 + 1;
                    process.POSITION = at;
                    shapes.push_back(&process);
                    break;
                }
                case 1: {
                    TTerminator& terminator = p.build.Terminator(name);
                    terminator.POSITION = at;
                    shapes.push_back(&terminator);
                    break;
                }
                default: {
                    TDataStore& store = p.build.DataStore(name);
                    store.POSITION = at;
                    shapes.push_back(&store);
                }
            }
        }
        for (int i = 0; i < n; ++i) {
            const int to = (i * 37 + 11) % n;
            p.build.Flow(*shapes[i], *shapes[to == i ? (i + 1) % n : to]);
            if (i % 2 == 0) {
                p.build.Flow(*shapes[i], *shapes[(i + 1) % n]);
            }
        }
    }

    zentaro::testing::TestProject p;
    NullCanvas canvas;
    zentaro::testing::FakeTextMetrics metrics;
    StaticDrawingSettings settings;  // the program's defaults: page borders and labels drawn
};

// Opening the level as the diagram window does: shapes and data flows from the model, a layout
// pass and a draw pass that routes every flow between its two shapes.
void BM_OpenDfdLevel(benchmark::State& state) {
    static std::map<int64_t, std::unique_ptr<BenchDfd>> fixtures;
    std::unique_ptr<BenchDfd>& fixture = fixtures[state.range(0)];
    if (!fixture) {
        fixture = std::make_unique<BenchDfd>(static_cast<int>(state.range(0)));
    }
    BenchDfd& d = *fixture;
    tgraphcontext2 controller(d.canvas, d.metrics, d.settings, d.p.model);
    OpenRounds(state, controller, [&] { controller.BuildDfdDiagram(0); });
    state.counters["flows"] = controller.Connectors().Count();
}

}  // namespace

BENCHMARK(BM_OpenDfdLevel)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TreeLayoutMainModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildMainModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSubmodel)->Unit(benchmark::kMillisecond);
