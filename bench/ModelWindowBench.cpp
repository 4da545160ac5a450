#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QTabWidget>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchMemory.h"
#include "BenchProgram.h"
#include "GeneratedModel.h"
#include "diagram/qt/DrawingPanel.h"
#include "diagram/qt/window/tf_design.h"
#include "project/modelfile/ModelFile.h"
#include "project/settings/TGlobal.h"
#include "shell/design/IDesignWindow.h"
#include "shell/explorer/Tf_tree.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/RunProgram.h"

// Opening a model in the program as a user does, on the offscreen platform: the main window on the
// shipped definitions opens the file (".dm2" or ".dmx") into a model window, which is shown and
// painted. BM_FirstOpen* measure a user's first open: each opening runs in a fresh process of this
// program, beside a fresh process that makes the same start and loads the same file with the
// library alone; "x_library" is the open's processor time over the load's (median of the rounds),
// and both give their resident growth per attribute and their peak over what they keep. The
// other benchmarks open, save and explore again and again in one process (warm: freed memory is
// reused). The model is the model file benchmark's one (N entities of 25 attributes, 1.5 N
// relationships, an index each, a submodel of half the entities) on the shipped PostgreSQL
// definition. After an opening the panel is scrolled a page down and across ("scroll_s": the
// paint that follows).
namespace {

using namespace zentaro;
using Clock = std::chrono::steady_clock;

using bench::Folder;
using bench::ProcessCpuSeconds;
using bench::Program;
using bench::RunEvents;
using bench::SecondsSince;
using bench::TheProgram;

// The generated model saved once per size and form.
std::filesystem::path ModelFile(int entities, const char* extension) {
    static std::map<std::string, std::filesystem::path> files;
    const std::string name = "model" + std::to_string(entities) + extension;
    auto found = files.find(name);
    if (found != files.end()) {
        return found->second;
    }
    testing::ShippedProject p(bench::kPostgresId);
    p.global.backup = false;
    bench::BuildGeneratedModel(p.model, entities, bench::PostgresTypes(p.model));
    const std::filesystem::path file = Folder() / name;
    SaveModelToFile(p.model, file);
    return files[name] = file;
}

// The library's load of the file alone: wall and processor seconds.
std::pair<double, double> LibraryLoad(const std::filesystem::path& file) {
    auto model = std::make_unique<TProjekt>(*TheProgram().global);
    const Clock::time_point start = Clock::now();
    const double cpu = ProcessCpuSeconds();
    LoadModelFile(*model, file);
    const std::pair<double, double> spent{SecondsSince(start), ProcessCpuSeconds() - cpu};
    model.reset();
    return spent;
}

// Opens again and again in this process (warm).
void OpenInWindow(benchmark::State& state, const char* extension) {
    Program& program = TheProgram();
    const std::filesystem::path file = ModelFile(static_cast<int>(state.range(0)), extension);
    double open = 0, openCpu = 0, shown = 0, scroll = 0, close = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const double cpuStart = ProcessCpuSeconds();
        IDesignWindow* design = program.window->OpenFile(file.string());
        const double created = SecondsSince(start);
        if (design == nullptr) {
            const auto& shown = program.prompt.shown;
            const std::string why = shown.empty() ? std::string("no message") : shown.back().text;
            state.SkipWithError(("the model did not open: " + why).c_str());
            return;
        }
        RunEvents();
        open += SecondsSince(start);
        openCpu += ProcessCpuSeconds() - cpuStart;
        shown += SecondsSince(start) - created;
        // Then the user scrolls a page down and one across: the first paint that may use the index.
        if (auto* window = dynamic_cast<tf_design*>(design->Widget())) {
            DrawingPanel& panel = window->Panel();
            const QSize page = panel.viewport()->size();
            const Clock::time_point scrolling = Clock::now();
            panel.SetScrollPosition(panel.ScrollPosition() + QPoint(page.width(), page.height()));
            RunEvents();
            scroll += SecondsSince(scrolling);
        }
        const Clock::time_point closing = Clock::now();
        bench::CloseModelWindow(*design);
        close += SecondsSince(closing);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_s"] = open / n;
    state.counters["open_cpu_s"] = openCpu / n;
    state.counters["shown_s"] = shown / n;  // of open_s: from the window's creation to its first paint
    state.counters["scroll_s"] = scroll / n;
    state.counters["close_s"] = close / n;
}

// What one fresh process measured of its opening or load.
struct FreshFigures {
    double wall = 0;
    double cpu = 0;
    double system = 0;   // of cpu: mostly the first touch of fresh pages
    double modelMb = 0;  // resident growth that stays once the heap gave back what it could
    double peakMb = 0;   // the peak resident growth during the opening
    double attributes = 0;
};

// In a fresh process of this program: the program's start, then "open" opens the file in the main
// window (shown and painted) or "load" loads it with the library alone; one line of figures on
// standard output. Returns the exit code.
int FreshChild(const std::string& what, const std::filesystem::path& file) {
    Program& program = TheProgram();
    std::unique_ptr<TProjekt> loaded;
    const double before = bench::ResidentMb();
    bench::ResetPeak();
    const Clock::time_point start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    const double systemStart = bench::SystemCpuSeconds();
    double attributes = 0;
    if (what == "open") {
        IDesignWindow* design = program.window->OpenFile(file.string());
        if (design == nullptr) {
            return 2;
        }
        RunEvents();
        attributes = design->Project().Attributes.Count();
    } else {
        loaded = std::make_unique<TProjekt>(*program.global);
        if (!LoadModelFile(*loaded, file)) {
            return 2;
        }
        attributes = loaded->Attributes.Count();
    }
    const double wall = SecondsSince(start);
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const double system = bench::SystemCpuSeconds() - systemStart;
    const double peak = bench::StatusMb("VmHWM") - before;
    const double model = bench::ResidentMb() - before;
    std::printf("fresh %.6f %.6f %.6f %.3f %.3f %.0f\n", wall, cpu, system, model, peak, attributes);
    std::fflush(stdout);
    std::filesystem::remove_all(Folder());
    std::_Exit(0);  // what the window and model free on closing is not the opening's
}

std::optional<FreshFigures> RunFresh(const std::string& what, const std::filesystem::path& file) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const testing::ProgramResult result = testing::RunProgram({self, "--fresh", what, file.string()}, "");
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        FreshFigures f;
        std::string tag;
        std::istringstream fields(line);
        if (fields >> tag >> f.wall >> f.cpu >> f.system >> f.modelMb >> f.peakMb >> f.attributes && tag == "fresh") {
            return f;
        }
    }
    return std::nullopt;
}

// Rounds of a fresh load and a fresh open of the same file, each first in turn; medians and
// ranges ("x_library" of each round's pair).
void FirstOpen(benchmark::State& state, const char* extension) {
    const int entities = static_cast<int>(state.range(0));
    const std::filesystem::path file = ModelFile(entities, extension);
    const int rounds = entities >= 100000 ? 3 : 5;
    std::vector<double> loadCpu, openCpu, loadSystem, openSystem, loadWall, openWall, ratio;
    FreshFigures load, open;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            // In turn first: a process that follows another finds its freed pages warm.
            std::optional<FreshFigures> l, o;
            if (round % 2 == 0) {
                l = RunFresh("load", file);
                o = RunFresh("open", file);
            } else {
                o = RunFresh("open", file);
                l = RunFresh("load", file);
            }
            if (!l || !o) {
                state.SkipWithError("a fresh process failed");
                return;
            }
            load = *l;
            open = *o;
            loadCpu.push_back(l->cpu);
            openCpu.push_back(o->cpu);
            loadSystem.push_back(l->system);
            openSystem.push_back(o->system);
            loadWall.push_back(l->wall);
            openWall.push_back(o->wall);
            ratio.push_back(o->cpu / l->cpu);
        }
    }
    const auto [ratioMin, ratioMax] = std::minmax_element(ratio.begin(), ratio.end());
    state.counters["load_cpu_s"] = bench::Median(loadCpu);
    state.counters["open_cpu_s"] = bench::Median(openCpu);
    state.counters["load_cpu_max_s"] = *std::max_element(loadCpu.begin(), loadCpu.end());
    state.counters["open_cpu_max_s"] = *std::max_element(openCpu.begin(), openCpu.end());
    state.counters["load_sys_s"] = bench::Median(loadSystem);
    state.counters["open_sys_s"] = bench::Median(openSystem);
    state.counters["load_s"] = bench::Median(loadWall);
    state.counters["open_s"] = bench::Median(openWall);
    state.counters["x_library"] = bench::Median(ratio);
    state.counters["x_library_min"] = *ratioMin;
    state.counters["x_library_max"] = *ratioMax;
    // Of the last round; memory does not depend on the machine's load.
    state.counters["load_B_per_attribute"] = load.modelMb * 1024 * 1024 / load.attributes;
    state.counters["load_peak_x_model"] = load.peakMb / load.modelMb;
    state.counters["open_B_per_attribute"] = open.modelMb * 1024 * 1024 / open.attributes;
    state.counters["open_peak_x_model"] = open.peakMb / open.modelMb;
    state.counters["sizeof_attribute"] = sizeof(TAtribut);
}

void BM_FirstOpenBinary(benchmark::State& state) {
    FirstOpen(state, ".dm2");
}
void BM_FirstOpenXml(benchmark::State& state) {
    FirstOpen(state, ".dmx");
}

void BM_OpenBinaryInWindow(benchmark::State& state) {
    OpenInWindow(state, ".dm2");
}
void BM_OpenXmlInWindow(benchmark::State& state) {
    OpenInWindow(state, ".dmx");
}
// Up to 100,000 entities, three rounds: filtered in when wanted.
void BM_OpenBinaryInWindowLarge(benchmark::State& state) {
    OpenInWindow(state, ".dm2");
}
void BM_OpenXmlInWindowLarge(benchmark::State& state) {
    OpenInWindow(state, ".dmx");
}

// Saving the open model from its window, beside the library's save of the same model to another file.
void BM_SaveFromWindow(benchmark::State& state) {
    Program& program = TheProgram();
    const std::filesystem::path file = ModelFile(static_cast<int>(state.range(0)), ".dm2");
    const std::filesystem::path copy = Folder() / "saved.dm2";
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    IDesignWindow* design = program.window->OpenFile(copy.string());
    RunEvents();
    const std::filesystem::path other = Folder() / "library.dm2";
    double library = 0, save = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        SaveModelToFile(design->Project(), other);
        library += SecondsSince(start);
        design->Project().SetModified(true);
        start = Clock::now();
        if (!design->Save()) {
            state.SkipWithError("the window did not save");
            break;
        }
        RunEvents();
        save += SecondsSince(start);
    }
    bench::CloseModelWindow(*design);
    std::filesystem::remove(other);
    std::filesystem::remove(copy);
    state.counters["library_s"] = library / static_cast<double>(state.iterations());
    state.counters["save_s"] = save / static_cast<double>(state.iterations());
    state.counters["x_library"] = save / library;
}

// The Model Explorer opened on the model and shown, beside the library's load of the model's file;
// then, as a user goes on, the group of all attributes opened in the tree and the page of the
// attributes' table shown (each after the one before).
void ModelExplorer(benchmark::State& state) {
    Program& program = TheProgram();
    const std::filesystem::path file = ModelFile(static_cast<int>(state.range(0)), ".dm2");
    IDesignWindow* design = program.window->OpenFile(file.string());
    RunEvents();
    double library = 0, explorer = 0, explorerCpu = 0, expand = 0, page = 0;
    for (auto _ : state) {
        library += LibraryLoad(file).first;
        Clock::time_point start = Clock::now();
        const double cpuStart = ProcessCpuSeconds();
        {
            Tf_tree tree(*program.global, design->Project(), program.window.get());
            tree.show();
            RunEvents();
            explorer += SecondsSince(start);
            explorerCpu += ProcessCpuSeconds() - cpuStart;
            QTreeView& view = *tree.Tree();
            const QModelIndex root = view.model()->index(0, 0);
            start = Clock::now();
            view.expand(view.model()->index(3, 0, root));  // "Attributes"
            RunEvents();
            expand += SecondsSince(start);
            start = Clock::now();
            tree.Pages()->setCurrentIndex(2);  // "Attributes"
            RunEvents();
            page += SecondsSince(start);
            tree.Pages()->setCurrentIndex(0);  // the next opening starts on the tree again
        }
        RunEvents();
    }
    bench::CloseModelWindow(*design);
    const double n = static_cast<double>(state.iterations());
    state.counters["library_s"] = library / n;
    state.counters["explorer_s"] = explorer / n;
    state.counters["explorer_cpu_s"] = explorerCpu / n;
    state.counters["x_library"] = explorer / library;
    state.counters["expand_attributes_s"] = expand / n;
    state.counters["attributes_page_s"] = page / n;
}

void BM_ModelExplorer(benchmark::State& state) {
    ModelExplorer(state);
}
void BM_ModelExplorerLarge(benchmark::State& state) {
    ModelExplorer(state);
}

void FreshSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

// Rounds enough for a mean, however long one takes.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}
void LargeSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

}  // namespace

BENCHMARK(BM_FirstOpenBinary)->Apply(FreshSizes);
BENCHMARK(BM_FirstOpenXml)->Apply(FreshSizes);
BENCHMARK(BM_OpenBinaryInWindow)->Apply(Sizes);
BENCHMARK(BM_OpenXmlInWindow)->Apply(Sizes);
BENCHMARK(BM_SaveFromWindow)->Apply(Sizes);
BENCHMARK(BM_ModelExplorer)->Apply(Sizes);
BENCHMARK(BM_OpenBinaryInWindowLarge)->Apply(LargeSizes);
BENCHMARK(BM_OpenXmlInWindowLarge)->Apply(LargeSizes);
BENCHMARK(BM_ModelExplorerLarge)->Apply(LargeSizes);

int main(int argc, char** argv) {
    // For a profiler: "--save N FILE" writes the model of N entities, "--fresh open|load FILE" is one
    // fresh opening.
    if (argc == 4 && std::string(argv[1]) == "--save") {
        std::filesystem::copy_file(ModelFile(std::stoi(argv[2]), std::filesystem::path(argv[3]).extension().c_str()),
                                   argv[3], std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove_all(Folder());
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--fresh") {
        const int code = FreshChild(argv[2], argv[3]);
        std::filesystem::remove_all(Folder());
        return code;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(Folder());
    return 0;
}
