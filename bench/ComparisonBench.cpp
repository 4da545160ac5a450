#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "BenchClock.h"
#include "BenchMemory.h"
#include "BenchProgram.h"
#include "RealShapedModel.h"
#include "model/lists/ListScan.h"
#include "model/objects/TTextObjectType.h"
#include "model/stream/ByteWriter.h"
#include "project/definitions/ttyp_sady.h"
#include "project/modelfile/ModelFile.h"
#include "support/project/ModelBuilder.h"
#include "versions/compare/TProjZmenaEntita.h"
#include "versions/compare/TProjZmeny.h"
#include "versions/comparison/ComparisonSession.h"
#include "versions/ui/Tf_proj_compare.h"

// Comparing two real-shaped models of 1,000 to 100,000 tables (bench::BuildRealShapedModel: a
// reverse-engineered PostgreSQL schema of 25 columns, 1.5 foreign keys, an index and a check a
// table): the second model is the first written and read back, with every hundredth table changed
// (renamed, a column renamed, one retyped, one dropped, one added, its index dropped).
// CompareInProgram is what a user gets: the comparison dialog of the program, below. CompareModels
// runs the library's comparison alone in each mode in a warm process (the models built, written and
// read just before; the memory their building freed is reused) and then asks every pair and every
// part whether it changed, as the comparison dialog's tree does: "first_cpu_s" is the first
// comparison's processor time (the model objects' script handles are made then), "heap_mb" the heap
// its result holds; the timed rounds after it each free the previous round's result first, as a new
// comparison does ("again_cpu_s" the median of three). "items" counts the pairs made;
// "peak_rss_mb" is the process's peak so far (the two models included); "first_faults" the page
// faults of the first comparison. One size: --benchmark_filter=entities:10000/
namespace {

using namespace zentaro;
using zentaro::testing::ModelBuilder;
using zentaro::testing::ShippedProject;

// Every hundredth table, each list walked once.
void Change(TProjekt& m) {
    ModelBuilder build(m);
    const int32_t text = testing::TypeByPhysicalName(m, "text");
    std::unordered_map<int32_t, std::vector<TAtribut*>> columnsOf;
    for (TAtribut* attribute : m.Attributes.Items()) {
        columnsOf[attribute->ENTITYID].push_back(attribute);
    }
    std::unordered_map<int32_t, TIndex*> indexOf;
    for (TIndex* index : m.Indexes.Items()) {
        indexOf.try_emplace(index->ENTITYID, index);
    }
    const auto column = [&](int32_t entity, const std::string& name) {
        for (TAtribut* a : columnsOf.at(entity)) {
            if (a->COLNAME == name) {
                return a;
            }
        }
        throw std::runtime_error("no column " + name);
    };
    std::unordered_set<const TBase*> droppedColumns;
    std::unordered_set<int32_t> droppedIndexes;
    for (int e = 0; e < m.Entities.Count(); e += 100) {
        TEntita& entity = *m.Entities.GetItem(e);
        const int32_t id = entity.ID;
        entity.NAME += "_renamed";
        entity.TABLENAME += "_renamed";
        TAtribut& renamed = *column(id, "note");
        renamed.NAME += "_x";
        renamed.COLNAME += "_x";
        column(id, "ratio")->DATATYPEID = text;
        droppedColumns.insert(column(id, "remark"));
        build.Attribute(entity, entity.TABLENAME + "_new", text);
        droppedIndexes.insert(indexOf.at(id)->ID);
    }
    // A plain column, in no key, index or relationship: nothing else changes with it.
    DeleteWhere(m.Attributes, [&](const TBase& a) { return droppedColumns.contains(&a); });
    DeleteWhere(m.IndexItems,
                [&](const TBase& i) { return droppedIndexes.contains(static_cast<const TIndex_item&>(i).INDEXID); });
    DeleteWhere(m.Indexes, [&](const TBase& i) { return droppedIndexes.contains(i.ID); });
}

struct Models {
    explicit Models(int entities) : entities(entities) {
        bench::BuildRealShapedModel(p.model, entities);
        ByteWriter writer;
        WriteToStream(p.model, writer);
        const std::vector<uint8_t> bytes = writer.TakeBytes();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        changed = std::make_unique<TProjekt>(p.global);
        if (!LoadModelFile(*changed, file)) {
            throw std::runtime_error("the model did not load");
        }
        Change(*changed);
    }
    ~Models() {
        changed.reset();
        std::filesystem::remove(file);
    }
    Models(const Models&) = delete;
    Models& operator=(const Models&) = delete;

    int entities;
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zentaro-bench-" + std::to_string(::getpid()) + "-compare.dm2");
    ShippedProject p{bench::kPostgresId};
    std::unique_ptr<TProjekt> changed;
};

// The models of the last size asked for.
Models& GetModels(int entities) {
    static std::unique_ptr<Models> models;
    if (!models || models->entities != entities) {
        models.reset();
        models = std::make_unique<Models>(entities);
    }
    return *models;
}

// The dialog's tree asks every pair and every part.
int CountChanged(const TProjZmeny& changes) {
    int changed = 0;
    for (const TCompareList* list : {&changes.DictTypes, &changes.Triggers, &changes.TextObjects, &changes.Procedures,
                                     &changes.Views, &changes.Entities}) {
        for (const TProjZmenaPredek* item : *list) {
            changed += item->IsChanged();
            if (list == &changes.Entities) {
                const auto& entity = static_cast<const TProjZmenaEntita&>(*item);
                for (const TCompareList* parts : {&entity.Attributes, &entity.Indexes, &entity.AlterKeys}) {
                    for (const TProjZmenaPredek* part : *parts) {
                        changed += part->IsChanged();
                    }
                }
            }
        }
    }
    return changed;
}

int CountItems(const TProjZmeny& changes) {
    int items = changes.DictTypes.Count() + changes.Triggers.Count() + changes.TextObjects.Count() +
                changes.Procedures.Count() + changes.Views.Count() + changes.Entities.Count();
    for (const TProjZmenaPredek* item : changes.Entities) {
        const auto& entity = static_cast<const TProjZmenaEntita&>(*item);
        items += entity.Attributes.Count() + entity.Indexes.Count() + entity.AlterKeys.Count();
    }
    return items;
}

void CompareModels(benchmark::State& state) {
    Models& models = GetModels(static_cast<int>(state.range(0)));
    zentaro::testing::FakeUiPrompt prompt;
    TProjZmeny changes(prompt);
    changes.NewModel = models.changed.get();
    changes.OldModel = &models.p.model;
    const auto mode = static_cast<uint8_t>(state.range(1));

    changes.CompareMode = mode;
    const size_t heapBefore = mallinfo2().uordblks;
    const double cpuBefore = bench::ProcessCpuSeconds();
    const double faultsBefore = bench::ProcessPageFaults();
    changes.CompareProjects();
    int changed = CountChanged(changes);
    const double firstCpuSeconds = bench::ProcessCpuSeconds() - cpuBefore;
    state.counters["first_cpu_s"] = firstCpuSeconds;
    state.counters["first_faults"] = bench::ProcessPageFaults() - faultsBefore;
    state.counters["heap_mb"] = static_cast<double>(mallinfo2().uordblks - heapBefore) / (1024.0 * 1024.0);

    std::vector<double> again;
    for (auto _ : state) {
        const double start = bench::ProcessCpuSeconds();
        changes.Clear();
        changes.CompareMode = mode;
        changes.CompareProjects();
        changed = CountChanged(changes);
        benchmark::DoNotOptimize(changed);
        again.push_back(bench::ProcessCpuSeconds() - start);
    }
    state.counters["again_cpu_s"] = bench::Median(again);
    state.counters["items"] = CountItems(changes);
    state.counters["changed"] = changed;
    state.counters["peak_rss_mb"] = bench::StatusMb("VmHWM");
}

// Runs work in a child process, a copy of this one as it stands: what the child allocates and frees
// leaves this process's heap as it was. The child's figures, or nothing after a failure.
template <size_t N>
std::optional<std::array<double, N>> InChild(const std::function<std::array<double, N>()>& work) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const std::array<double, N> figures = work();
        const bool written = ::write(ends[1], figures.data(), sizeof figures) == sizeof figures;
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    std::array<double, N> figures{};
    const bool read = child > 0 && ::read(ends[0], figures.data(), sizeof figures) == sizeof figures;
    ::close(ends[0]);
    int status = 1;
    if (child > 0) {
        ::waitpid(child, &status, 0);
    }
    return read && status == 0 ? std::optional(figures) : std::nullopt;
}

// What the program does when the user compares: the changed model open in a model window of the
// program's main window (read from its file), the comparison dialog opened on it and "Open older
// version" choosing the saved model, which the dialog's session reads and compares by name, filling
// the dialog's tree and grid. "open_compare_cpu_s" is that click; "load_cpu_s" the library's load of
// the same file just before it, kept during the click so that both take fresh memory; "first_cpu_s"
// the click less the load, "x_load" its multiple of the load. The two files are written by a child
// process, so that the program starts on a heap no model was built in, as a user's does. Run each
// size in a fresh process (bench/each-alone.sh).
void CompareInProgram(benchmark::State& state) {
    const int entities = static_cast<int>(state.range(0));
    const std::filesystem::path older = bench::Folder() / "older.dm2";
    const std::filesystem::path newer = bench::Folder() / "newer.dm2";
    const auto written = InChild<1>([&] {
        ShippedProject p{bench::kPostgresId};
        p.global.backup = false;
        bench::BuildRealShapedModel(p.model, entities);
        TProjekt changed(p.global);
        if (!SaveModelToFile(p.model, older) || !LoadModelFile(changed, older)) {
            return std::array<double, 1>{0};
        }
        Change(changed);
        return std::array<double, 1>{SaveModelToFile(changed, newer) ? 1.0 : 0.0};
    });
    if (!written || (*written)[0] != 1.0) {
        state.SkipWithError("the models were not written");
        return;
    }
    bench::Program& program = bench::TheProgram();
    IDesignWindow* design = program.window->OpenFile(newer.string());
    if (design == nullptr) {
        state.SkipWithError("the changed model did not open");
        return;
    }
    bench::RunEvents();
    for (auto _ : state) {
        Tf_proj_compare dialog(*program.global, *design, nullptr, nullptr, design->Widget());
        dialog.chooseFile = [&older](QWidget*, const QString&) { return QString::fromStdString(older.string()); };
        dialog.show();
        bench::RunEvents();
        // Kept while the dialog compares, so that the dialog's load takes fresh memory too.
        const double loadStart = bench::ProcessCpuSeconds();
        const double loadFaultsBefore = bench::ProcessPageFaults();
        const std::unique_ptr<TProjekt> reference = LoadComparisonModel(*program.global, older);
        const double loadSeconds = bench::ProcessCpuSeconds() - loadStart;
        const double loadFaults = bench::ProcessPageFaults() - loadFaultsBefore;
        if (reference == nullptr) {
            state.SkipWithError("the saved model did not load");
            return;
        }
        const double start = bench::ProcessCpuSeconds();
        const double faultsBefore = bench::ProcessPageFaults();
        dialog.OpenOlderVersion();
        bench::RunEvents();
        const double seconds = bench::ProcessCpuSeconds() - start;
        if (!dialog.Session().OldLoaded()) {
            state.SkipWithError("the dialog did not compare");
            return;
        }
        state.counters["open_compare_faults"] = bench::ProcessPageFaults() - faultsBefore;
        state.counters["load_faults"] = loadFaults;
        state.counters["load_cpu_s"] = loadSeconds;
        state.counters["open_compare_cpu_s"] = seconds;
        state.counters["first_cpu_s"] = seconds - loadSeconds;
        state.counters["x_load"] = (seconds - loadSeconds) / loadSeconds;
        state.counters["items"] = CountItems(dialog.Session().Changes());
        state.counters["changed"] = CountChanged(dialog.Session().Changes());
        state.counters["nodes"] = static_cast<double>(dialog.Tree()->topLevelItemCount());
        dialog.hide();
    }
    state.counters["peak_rss_mb"] = bench::StatusMb("VmHWM");
    bench::CloseModelWindow(*design);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int entities : {1000, 10000, 100000}) {
        for (int mode : {0, 1, 2}) {
            b->Args({entities, mode});
        }
    }
}

BENCHMARK(CompareModels)->ArgNames({"entities", "mode"})->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CompareInProgram)
    ->ArgNames({"entities"})
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
