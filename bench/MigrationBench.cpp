#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchMemory.h"
#include "GeneratedModel.h"
#include "project/editing/ModelEditing.h"
#include "support/project/ModelBuilder.h"

// Key migration on a model of 200 entities: 20 groups of ten, each an identifying diamond
// (A to B and C, both to D), a second one below it (D to E and F, both to G) and a chain
// (G to H to I to J); J's key goes into the next group's A through a non-identifying
// relationship. Every entity has a key column and three plain ones. Fully migrated it holds
// about 2,500 attributes.
namespace {

using zentaro::TEntita;
using zentaro::TRelace;
using zentaro::testing::kCounterType;
using zentaro::testing::kIntegerType;
using zentaro::testing::kNumberType;
using zentaro::testing::kStringType;
using zentaro::testing::TestProject;

constexpr int kGroups = 20;

struct BenchModel {
    BenchModel() {
        TEntita* previousLast = nullptr;
        for (int g = 0; g < kGroups; ++g) {
            std::vector<TEntita*> e;
            for (char letter = 'A'; letter <= 'J'; ++letter) {
                const std::string name = std::string(1, letter) + std::to_string(g);
                TEntita& entity = p.build.Entity(name);
                p.build.Key(entity, name + "_id", letter == 'A' ? kCounterType : kIntegerType);
                p.build.Attribute(entity, name + "_name", kStringType);
                p.build.Attribute(entity, name + "_amount", kNumberType);
                p.build.Attribute(entity, name + "_note", kStringType);
                e.push_back(&entity);
            }
            const int links[][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 4}, {3, 5},
                                    {4, 6}, {5, 6}, {6, 7}, {7, 8}, {8, 9}};
            for (const auto& link : links) {
                p.build.Relation(*e[link[0]], *e[link[1]]);
            }
            if (previousLast != nullptr) {
                p.build.Relation(*previousLast, *e[0], TRelace::kNonIdentifying);
            }
            roots.push_back(e[0]);
            previousLast = e[9];
        }
    }

    TestProject p;
    std::vector<TEntita*> roots;
};

void BM_CheckAllAttributesFromScratch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<BenchModel>();
        state.ResumeTiming();
        CheckAllAttributes(model->p.model);
        state.PauseTiming();
        state.counters["attributes"] = model->p.model.Attributes.Count();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CheckAllAttributesFromScratch)->Unit(benchmark::kMillisecond);

// As the diagram does it: each group's root migrated on its own, as its relationships are drawn.
void BM_CheckAttributesOfEachRootFromScratch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<BenchModel>();
        state.ResumeTiming();
        for (TEntita* root : model->roots) {
            CheckAttributes(model->p.model, root->ID, true, true);
        }
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CheckAttributesOfEachRootFromScratch)->Unit(benchmark::kMillisecond);

// A migrated model brought in step again (the model properties dialog's check).
void BM_CheckAllAttributesInStep(benchmark::State& state) {
    BenchModel model;
    CheckAllAttributes(model.p.model);
    for (auto _ : state) {
        CheckAllAttributes(model.p.model);
    }
}
BENCHMARK(BM_CheckAllAttributesInStep)->Unit(benchmark::kMillisecond);

void BM_IdentifyingPathsAndLoops(benchmark::State& state) {
    BenchModel model;
    const int32_t first = model.roots.front()->ID;
    const int32_t last = model.roots.back()->ID;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IdentifyingPathExists(model.p.model, first, last, 0));
        benchmark::DoNotOptimize(CheckIdentifyingLoops(model.p.model));
    }
}
BENCHMARK(BM_IdentifyingPathsAndLoops)->Unit(benchmark::kMicrosecond);

// Relationships added one by one as a user draws them, each migrating its parent's keys
// (bench::BuildUserShapedModel): the median cost of an addition in the first and in the last tenth
// of all additions, which are the same when the migration grows with the relationship alone, not
// with the model ("x_first": last over first; single additions of a few microseconds vary with
// page faults, medians do not). The very first addition indexes the whole model for the ones after
// it and is counted apart.
void BM_AddRelationsAsDrawn(benchmark::State& state) {
    std::vector<double> seconds;
    int attributes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        seconds.clear();
        auto p = std::make_unique<TestProject>();
        state.ResumeTiming();
        zentaro::bench::BuildUserShapedModel(p->model, static_cast<int>(state.range(0)),
                                             zentaro::bench::TestDatabaseTypes(), &seconds);
        state.PauseTiming();
        attributes = p->model.Attributes.Count();
        p.reset();
        state.ResumeTiming();
    }
    const size_t tenth = std::max<size_t>(1, seconds.size() / 10);
    const auto medianUs = [](auto from, auto to) {
        return zentaro::bench::Median(std::vector<double>(from, to)) * 1e6;
    };
    const double first = medianUs(seconds.begin() + 1, seconds.begin() + 1 + static_cast<long>(tenth));
    const double last = medianUs(seconds.end() - static_cast<long>(tenth), seconds.end());
    state.counters["relations"] = static_cast<double>(seconds.size());
    state.counters["attributes"] = attributes;
    state.counters["first_addition_us"] = seconds.front() * 1e6;
    state.counters["first_tenth_median_us"] = first;
    state.counters["last_tenth_median_us"] = last;
    state.counters["x_first"] = last / first;
    state.counters["all_relations_s"] = std::accumulate(seconds.begin(), seconds.end(), 0.0);
}
BENCHMARK(BM_AddRelationsAsDrawn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {

// What follows an edit other than an addition on the user-shaped model (bench::BuildUserShapedModel),
// each the median of rounds: a relationship added after another edit (here one that only marks the
// model changed, as an editor does), an entity's attributes checked as an editor does when it
// closes, and a relationship deleted. Milliseconds.
void BM_EditsAfterAnotherEdit(benchmark::State& state) {
    constexpr int kRounds = 7;
    std::vector<double> additions;
    std::vector<double> checks;
    std::vector<double> deletions;
    for (auto _ : state) {
        TestProject p;
        const int count = static_cast<int>(state.range(0));
        zentaro::bench::BuildUserShapedModel(p.model, count, zentaro::bench::TestDatabaseTypes());
        std::vector<TEntita*> entities;
        for (TEntita* entity : p.model.Entities.Items()) {
            entities.push_back(entity);
        }
        for (int round = 0; round < kRounds; ++round) {
            TEntita& parent = *entities[static_cast<size_t>(round * 7919 % count)];
            TEntita& child = *entities[static_cast<size_t>((round * 104729 + 1) % count)];
            p.model.SetModified(true);
            auto start = std::chrono::steady_clock::now();
            TRelace* added = AddRelation(p.model, parent.ID, child.ID, TRelace::kNonIdentifying);
            additions.push_back(zentaro::bench::SecondsSince(start) * 1e3);
            start = std::chrono::steady_clock::now();
            CheckAttributes(p.model, child.ID, true, false);
            checks.push_back(zentaro::bench::SecondsSince(start) * 1e3);
            start = std::chrono::steady_clock::now();
            DeleteRelation(p.model, added->ID);
            deletions.push_back(zentaro::bench::SecondsSince(start) * 1e3);
        }
    }
    const auto median = zentaro::bench::Median;
    state.counters["addition_after_edit_ms"] = median(additions);
    state.counters["check_attributes_ms"] = median(checks);
    state.counters["delete_relation_ms"] = median(deletions);
}
BENCHMARK(BM_EditsAfterAnotherEdit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
