#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "diagram/layout/TAutoLayout.h"
#include "diagram/layout/TAutolayoutTreeVersion.h"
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

// The tree layout of 2,000 boxes of differing sizes and 3,000 links: a random tree (each box
// linked to an earlier one) and 1,001 random links more, which close cycles.
constexpr int kTreeBoxes = 2000;
constexpr int kTreeLinks = 3000;

void BM_TreeLayout2000(benchmark::State& state) {
    std::mt19937 random(2000);
    std::vector<std::pair<int, int>> links;
    for (int b = 1; b < kTreeBoxes; ++b) {
        links.emplace_back(std::uniform_int_distribution<int>(0, b - 1)(random), b);
    }
    std::uniform_int_distribution<int> any(0, kTreeBoxes - 1);
    while (static_cast<int>(links.size()) < kTreeLinks) {
        links.emplace_back(any(random), any(random));
    }
    const auto name = [](int b) { return "Ent" + std::to_string(b); };
    for (auto _ : state) {
        TAutolayoutTreeVersion layout;
        for (int b = 0; b < kTreeBoxes; ++b) {
            layout.AddObject(name(b), 80 + b % 7 * 20, 60 + b % 5 * 15);
        }
        for (const auto& [first, second] : links) {
            layout.AddLink(name(first), name(second));
        }
        layout.SetArea({5, 5, 6000, 4000});
        layout.SetSpacing(50);
        layout.Execute();
        benchmark::DoNotOptimize(layout.GetObjects().front().x);
    }
}
BENCHMARK(BM_TreeLayout2000)->Unit(benchmark::kMillisecond);

}  // namespace
