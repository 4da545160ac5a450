#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchMemory.h"
#include "BenchProgram.h"
#include "GeneratedModel.h"
#include "RealShapedModel.h"
#include "SavedModelGeneration.h"
#include "generator/engine/Tgenerator.h"
#include "generator/job/GenerationChoices.h"
#include "generator/job/ScriptGenerationJob.h"
#include "project/modelfile/ModelFile.h"
#include "shell/logic/design/ModelDocument.h"
#include "support/generator/FakeGeneratorHost.h"
#include "support/project/ModelBuilder.h"

// Script generation over a model of 10,000 tables in a chain: each has a key, a foreign key to the
// one before (non-identifying), two plain columns and an index. The template walks every table's
// columns, indexes and index columns, and its relationships to parents with their key pairs, as a
// database definition's create script does.
namespace {

using zentaro::TEntita;
using zentaro::Tgenerator;
using zentaro::TRelace;
using zentaro::testing::FakeGeneratorHost;
using zentaro::testing::kIntegerType;
using zentaro::testing::kStringType;
using zentaro::testing::TestProject;

constexpr int kTables = 10000;

struct BenchModel {
    BenchModel() {
        TEntita* previous = nullptr;
        const zentaro::TAtribut* previousKey = nullptr;
        for (int i = 0; i < kTables; ++i) {
            const std::string name = "T" + std::to_string(i);
            TEntita& entity = p.build.Entity(name);
            const zentaro::TAtribut& key = p.build.Key(entity, name + "_id", kIntegerType);
            const zentaro::TAtribut& label = p.build.Attribute(entity, name + "_name", kStringType);
            p.build.Attribute(entity, name + "_note", kStringType);
            p.build.Index(entity, "ix_" + name, {&label});
            if (previous != nullptr) {
                TRelace& relation = p.build.Relation(*previous, entity, TRelace::kNonIdentifying);
                p.build.ForeignKey(entity, *previousKey, relation).COLNAME = name + "_parent";
            }
            previous = &entity;
            previousKey = &key;
        }
        p.build.Template("createdatabase", "@FORTABLE('', '', TEMPLATE(table), '', '')");
        p.build.Template("table",
                         "create table %TABLENAME% (\n"
                         "@FORCOL('', '', '  %COLNAME% %TYPSQL%', ',', '')\n"
                         ");\n"
                         "@FORINDEX('', '', 'create index %INDEXNAME% on %TABLENAME% (' + "
                         "FORINDEXCOL('', '', COLNAME, ', ', '') + ');', '', '')\n"
                         "@FORPARENT('', '', 'alter table %TABLENAME% add foreign key (' + "
                         "FORRELPK('', '', PKCHILDNAME, ', ', '') + ') references %PARENTTABLENAME%;', '', '')");
        for (TEntita* entity : p.model.Entities.Items()) {
            generator.Container().Add(*entity);
        }
    }

    TestProject p;
    FakeGeneratorHost host;
    Tgenerator generator{p.model, host};
};

void BM_GenerateCreateScript(benchmark::State& state) {
    BenchModel model;
    size_t length = 0;
    for (auto _ : state) {
        length = model.generator.EvaluateToText("template(createdatabase)").size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["bytes"] = static_cast<double>(length);
}
BENCHMARK(BM_GenerateCreateScript)->Unit(benchmark::kMillisecond)->Iterations(5);

// The program's generation run on a model as a user has it: the model made with the options a new model or
// a model read from a database has (ModelDocument::AdoptBuiltModel), saved to its file and opened again as
// the program opens it (a model read from a file has the integrity options the file holds), then "Script
// Generating" (bench::SavedModelGeneration: the job that the dialog starts, with the choices it comes up
// with, a new model's every table, and the program's scripting set-up for script macros; a test holds its
// script byte for byte to what the dialog writes for the same file): the create script generated, its
// letter case applied and the file written beside the model; on the shipped PostgreSQL definition; each iteration one
// run, at least three. The models: the real-shaped one (bench::BuildRealShapedModel, a reverse-engineered schema of 25
// columns and 1.5 foreign keys a table) and the user-shaped one (bench::BuildUserShapedModel: random earlier parents,
// about two relationships per table, every fourth identifying, the keys migrated by the model's own editing; "build_s"
// its building). "cpu_s" is the processor time of a run (median), "first_cpu_s" the first run's, "first_faults" its
// page faults (fresh memory touched); "bytes" the file's size. Run each case in a fresh process (bench/each-alone.sh)
// for a user's first run. With ZENTARO_BENCH_KEEP set to a folder, the model and the scripts are written and kept there
// (to run them on a server).
struct JobRun {
    JobRun() : program(zentaro::bench::TheProgram()), built(std::make_unique<zentaro::TProjekt>(*program.global)) {
        // As the program makes a new model or adopts one read from a database.
        built->SetDatabase(zentaro::bench::kPostgresId);
        zentaro::ModelDocument::AdoptBuiltModel(*built, program.window->Environment());
        built->FileName = folder / "model.dm2";
        std::filesystem::create_directories(folder);
    }
    ~JobRun() {
        if (std::getenv("ZENTARO_BENCH_KEEP") == nullptr) {
            std::filesystem::remove_all(folder);
        }
    }

    // Saves the built model and lets it go.
    bool Save() {
        const bool saved = zentaro::SaveModelToFile(*built, built->FileName);
        built.reset();
        return saved;
    }

    void Run(benchmark::State& state, const std::string& name) {
        const std::filesystem::path file = built->FileName;
        const std::string script = name + std::to_string(built->Entities.Count()) + ".sql";
        if (!Save()) {
            state.SkipWithError("the model was not saved");
            return;
        }
        zentaro::bench::SavedModelGeneration run(*program.global, program.scripting->Generator(), file, script, host);
        const zentaro::TProjekt& model = run.Model();
        zentaro::ScriptGenerationJob& job = run.Job();
        std::vector<double> cpu;
        std::vector<double> faults;
        for (auto _ : state) {
            const double start = zentaro::bench::ProcessCpuSeconds();
            const double faultsBefore = zentaro::bench::ProcessPageFaults();
            if (job.Generate() != zentaro::ScriptGenerationJob::Outcome::Written || !host.prompt.shown.empty()) {
                state.SkipWithError(("the run wrote nothing: " + host.log.written).c_str());
                return;
            }
            cpu.push_back(zentaro::bench::ProcessCpuSeconds() - start);
            faults.push_back(zentaro::bench::ProcessPageFaults() - faultsBefore);
        }
        state.counters["first_cpu_s"] = cpu.front();
        state.counters["first_faults"] = faults.front();
        state.counters["cpu_s"] = zentaro::bench::Median(cpu);
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(job.WrittenFile()));
        state.counters["tables"] = model.Entities.Count();
        state.counters["columns"] = model.Attributes.Count();
    }

    zentaro::bench::Program& program;
    const std::filesystem::path folder = std::getenv("ZENTARO_BENCH_KEEP") != nullptr
                                             ? std::filesystem::path(std::getenv("ZENTARO_BENCH_KEEP"))
                                             : zentaro::bench::Folder() / "generation";
    // The model as built, until it is saved.
    std::unique_ptr<zentaro::TProjekt> built;
    FakeGeneratorHost host;
};

void BM_GenerationRunRealShaped(benchmark::State& state) {
    JobRun run;
    zentaro::bench::BuildRealShapedModel(*run.built, static_cast<int>(state.range(0)));
    run.Run(state, "real");
}
BENCHMARK(BM_GenerationRunRealShaped)
    ->Arg(1000)
    ->Arg(kTables)
    ->Arg(10 * kTables)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The model the file, window and paint benchmarks share (bench::BuildGeneratedModel).
void BM_GenerationRunGenerated(benchmark::State& state) {
    JobRun run;
    zentaro::bench::BuildGeneratedModel(*run.built, static_cast<int>(state.range(0)),
                                        zentaro::bench::PostgresTypes(*run.built));
    run.Run(state, "generated");
}
BENCHMARK(BM_GenerationRunGenerated)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 tables show whether building and generating stay linear.
void BM_GenerationRunUserShaped(benchmark::State& state) {
    JobRun run;
    const auto start = std::chrono::steady_clock::now();
    zentaro::bench::BuildUserShapedModel(*run.built, static_cast<int>(state.range(0)),
                                         zentaro::bench::PostgresTypes(*run.built));
    state.counters["build_s"] = zentaro::bench::SecondsSince(start);
    run.Run(state, "user");
}
BENCHMARK(BM_GenerationRunUserShaped)
    ->Arg(1000)
    ->Arg(kTables)
    ->Arg(10 * kTables)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
