#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BenchMemory.h"
#include "BenchScriptFakes.h"
#include "RealShapedModel.h"
#include "project/settings/GlobalSettings.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/dialogs/ExecScript.h"
#include "scripting/dialogs/ExecScriptView.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/reports/HtmlReport.h"
#include "scripting/reports/RtfReport.h"
#include "support/FakeModel.h"
#include "support/ServiceFakes.h"
#include "support/project/ReportModels.h"

// The shipped model reports with every section, run as the RTF and HTML report dialogs run them,
// on the real-shaped model of 1,000, 10,000 and 100,000 tables (bench::BuildRealShapedModel: a
// reverse-engineered PostgreSQL schema of 25 columns and 1.5 foreign keys a table). Processor time
// is given as user and system time; "peak_x_model" is the process's peak resident growth during
// the report over the model's own resident size (both from before the model was built). Without
// a diagram window the HTML report leaves its diagram page out. Run each size in a fresh process
// (bench/each-alone.sh).
namespace {

using namespace zentaro;
using bench::ResetPeak;
using bench::ResidentMb;
using bench::StatusMb;
using zentaro::testing::ReportProject;

// Keeps the log lines, so a failed run can say why.
class LogOnlyView : public ExecScriptView, public ExecReportView {
public:
    void SetTemplateItems(const std::vector<std::string>& shown, int) override { captions = shown; }
    void SetLanguageItems(const std::vector<std::string>&, int) override {}
    void ShowProperties(const TTemplate*) override {}
    void BuildVariableControls() override {}
    void ReadVariableValues() override {}
    void ShowPage(Page) override {}
    void AppendLogLine(const std::string& text) override { log += text + "\n"; }
    void ClearLog() override { log.clear(); }
    void StateChanged() override {}
    void CloseLater() override {}
    void ShowOutputFile(const std::string&) override {}

    std::vector<std::string> captions;
    std::string log;
};

// What a report dialog's run needs, on the benchmark model, writing into a temporary folder.
struct ReportRun {
    explicit ReportRun(int entityCount) {
        setenv("ZENTARO_SOURCE_DIR", ZENTARO_SOURCE_ROOT, 0);
        emptyMb = ResidentMb();
        bench::BuildRealShapedModel(p.model, entityCount);
        modelMb = ResidentMb() - emptyMb;
        context.definitions = &p.global.Definitions();
        context.ui = &ui;
        context.dates = &dates;
        std::filesystem::create_directories(folder);
        p.model.FileName = folder / "bench.dm2";
    }
    ~ReportRun() { std::filesystem::remove_all(folder); }

    ExecScript::Setup Setup() {
        return {context, view, &p.model, ExecScriptTemplateSources(context, &p.model), names, "---"};
    }
    // The index of the template listed under that caption, or -1.
    int Listed(const std::string& caption) const {
        for (size_t i = 0; i < view.captions.size(); ++i) {
            if (view.captions[i] == caption) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    ReportProject p;
    testing::FakeUiPrompt prompt;
    TListScriptLang languages{std::filesystem::path("/nonexistent/ScriptList.ini")};
    bench::StoppedScriptClock clock;
    GlobalSettings settings;
    bench::RefusingScriptUi ui;
    testing::FakeDateFormatter dates;
    ScriptingContext context{prompt, languages, clock, settings, [] {}};
    // A folder of this run's own: runs side by side must not remove each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zentaro-report-bench-" + std::to_string(::getpid()));
    const std::vector<ExecScriptLanguage> names = {{"Language independent", "---"}};
    LogOnlyView view;
    double emptyMb = 0;
    double modelMb = 0;
};

// What a failed run left: its log and the messages it showed (a script error is one).
std::string FailureOf(const ReportRun& run) {
    std::string text = run.view.log;
    for (const auto& shown : run.prompt.shown) {
        text += shown.text + "\n";
    }
    return text;
}

// User and system processor seconds of the whole process so far.
std::pair<double, double> UserAndSystemSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

// The peak of the report runs beside the model's own size, both over what was resident before the
// model was built, and their processor time split into user and system time (writing the files
// is most of the latter, and on this machine's fresh page-cache pages it varies several times over).
class ReportMemory {
public:
    explicit ReportMemory(const ReportRun& run)
        : modelMb_(run.modelMb), emptyMb_(run.emptyMb), cpuBefore_(UserAndSystemSeconds()) {
        ResetPeak();
    }
    void Count(benchmark::State& state) const {
        const auto [user, system] = UserAndSystemSeconds();
        const double peak = StatusMb("VmHWM") - emptyMb_;
        state.counters["model_mb"] = modelMb_;
        state.counters["peak_mb"] = peak;
        state.counters["peak_x_model"] = peak / modelMb_;
        state.counters["user_s"] = user - cpuBefore_.first;
        state.counters["sys_s"] = system - cpuBefore_.second;
        state.counters["cpu_s"] = user + system - cpuBefore_.first - cpuBefore_.second;
    }

private:
    double modelMb_;
    double emptyMb_;
    std::pair<double, double> cpuBefore_;
};

void BM_ModelReportRtf(benchmark::State& state) {
    ReportRun run(static_cast<int>(state.range(0)));
    RtfReport report(run.Setup(), run.view, RtfReport::Options{});
    report.Init();
    const int chosen = run.Listed("Model report");
    if (chosen < 0) {
        state.SkipWithError("the model report is not listed");
        return;
    }
    report.ChooseTemplate(chosen);
    const std::filesystem::path file = run.folder / "ModelReportRtf.rtf";
    report.SetOutputFile(file.string());
    const ReportMemory memory(run);
    for (auto _ : state) {
        if (!report.Generate() || !std::filesystem::exists(file) || !run.prompt.shown.empty()) {
            state.SkipWithError(("the report failed: " + FailureOf(run)).c_str());
            break;
        }
    }
    if (std::filesystem::exists(file)) {
        state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    }
    memory.Count(state);
}
BENCHMARK(BM_ModelReportRtf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Ignores the report types and styles the dialog shows.
class NoHtmlView : public HtmlReportView {
public:
    void ShowReportTypes(const std::vector<std::string>& shown, int) override { types = shown; }
    void ShowCssChoice(const HtmlCssChoice&) override {}

    std::vector<std::string> types;
};

// The styled HTML model report with its default style from the shipped styles and every section;
// without a diagram window the diagram page is left out.
void BM_ModelReportHtml(benchmark::State& state) {
    ReportRun run(static_cast<int>(state.range(0)));
    const std::filesystem::path styles = std::filesystem::path(ZENTARO_SOURCE_ROOT) / "data" / "styles";
    NoHtmlView htmlView;
    HtmlReport report(run.Setup(), run.view, htmlView, HtmlReport::Options{kHtmlReportCategory, styles, {}});
    report.Init();
    report.LoadReportTypes();
    const int chosen = run.Listed("Model report");
    if (chosen < 0 || htmlView.types.empty() || htmlView.types.front() != "Framed, styled (CSS)") {
        state.SkipWithError("the model report or its styled type is not listed");
        return;
    }
    report.ChooseTemplate(chosen);
    report.ChooseReportType(0);
    const std::filesystem::path out = run.folder / "html";
    std::filesystem::create_directories(out);
    report.SetOutputFile((out / "report.htm").string());
    const ReportMemory memory(run);
    for (auto _ : state) {
        if (!report.Generate() || !run.view.log.empty() || !run.prompt.shown.empty()) {
            state.SkipWithError(("the report failed: " + FailureOf(run)).c_str());
            break;
        }
    }
    double files = 0;
    double bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (entry.is_regular_file()) {
            ++files;
            bytes += static_cast<double>(entry.file_size());
        }
    }
    state.counters["files"] = files;
    state.counters["total_mb"] = bytes / (1024.0 * 1024.0);
    memory.Count(state);
}
BENCHMARK(BM_ModelReportHtml)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
