#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "diagram/layout/TAutoLayout.h"
#include "support/project/ModelBuilder.h"

// The automatic layouts on generated models.
namespace {

using namespace zentaro;

// 5,000 entities in blocks of 50, taking turns as a chain and as a star of 49 leaves around
// the block's first entity; every tenth block also hangs off the previous block, so some groups
// are large.
constexpr int kGridEntities = 5000;
constexpr int kBlock = 50;

struct ChainsAndStars {
    ChainsAndStars() {
        std::vector<TEntita*> entities;
        for (int e = 0; e < kGridEntities; ++e) {
            entities.push_back(&p.build.Entity("Entity" + std::to_string(e)));
        }
        for (int block = 0; block < kGridEntities / kBlock; ++block) {
            TEntita** first = &entities[static_cast<size_t>(block * kBlock)];
            for (int i = 1; i < kBlock; ++i) {
                p.build.Relation(block % 2 == 0 ? *first[i - 1] : *first[0], *first[i]);
            }
            if (block % 10 != 0) {
                p.build.Relation(*first[-1], *first[0]);
            }
        }
    }
    testing::TestProject p;
};

void BM_GridLayout5000(benchmark::State& state) {
    ChainsAndStars model;
    for (auto _ : state) {
        TAutoLayout layout;
        layout.LoadModel(model.p.model, nullptr);
        layout.Execute();
        benchmark::DoNotOptimize(model.p.model.Entities.GetItem(0)->POSITION);
    }
}
BENCHMARK(BM_GridLayout5000)->Unit(benchmark::kMillisecond);

}  // namespace
