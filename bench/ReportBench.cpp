#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchMemory.h"
#include "BenchProgram.h"
#include "RealShapedModel.h"
#include "diagram/export/TExportGraph.h"
#include "project/projekt/TProjekt.h"
#include "reveng/ui/MainWindowSchemaHost.h"
#include "scripting/dialogs/ExecReport.h"
#include "scripting/dialogs/ExecScript.h"
#include "scripting/dialogs/ExecScriptView.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/reports/HtmlReport.h"
#include "scripting/reports/ReportObjects.h"
#include "scripting/reports/RtfReport.h"
#include "shell/common/ShippedData.h"
#include "shell/config/TLanguages.h"
#include "shell/design/IDesignWindow.h"

// The shipped model reports with every section, run as the RTF and HTML report dialogs of the
// program run them (the program's scripting set-up, languages and style folder) on the real-shaped
// model of 1,000, 10,000 and 100,000 tables (bench::BuildRealShapedModel: a reverse-engineered
// PostgreSQL schema of 25 columns and 1.5 foreign keys a table), which is open in a model window of
// the main window, as reverse engineering opens it: the HTML report writes its diagram page from
// that window ("diagram_mb" the picture). Three rounds each; processor time is the median round's,
// as user and system time; "peak_x_model" is the process's peak resident growth during the
// reports over the model's own resident size (both from before the model was built, the window's
// shapes, "window_mb", included in the peak). A run fails on a false answer, a message shown or a
// log line other than those that say what it wrote and that the diagram's picture was made smaller
// than asked, within what an image can be ("diagram_shrunk" counts these). Run each size in a fresh process
// (bench/each-alone.sh).
namespace {

using namespace zentaro;
using bench::ResetPeak;
using bench::ResidentMb;
using bench::StatusMb;

constexpr int kRounds = 3;

// Keeps the log lines, so a failed run can say why.
class LogOnlyView : public ExecScriptView, public ExecReportView {
public:
    void SetTemplateItems(const std::vector<std::string>& shown, int) override { captions = shown; }
    void SetLanguageItems(const std::vector<std::string>&, int) override {}
    void ShowProperties(const TTemplate*) override {}
    void BuildVariableControls() override {}
    void ReadVariableValues() override {}
    void ShowPage(Page) override {}
    void AppendLogLine(const std::string& text) override { log.push_back(text); }
    void ClearLog() override { log.clear(); }
    void StateChanged() override {}
    void CloseLater() override {}
    void ShowOutputFile(const std::string&) override {}

    std::vector<std::string> captions;
    std::vector<std::string> log;
};

// The model built as reverse engineering converts a schema, then opened in a model window of the
// program's main window; a folder of this run's own for the reports.
struct ReportRun {
    explicit ReportRun(int entityCount) : program(bench::TheProgram()) {
        program.prompt.shown.clear();
        emptyMb = ResidentMb();
        auto built = std::make_unique<TProjekt>(*program.global);
        bench::BuildRealShapedModel(*built, entityCount);
        modelMb = ResidentMb() - emptyMb;
        std::filesystem::create_directories(folder);
        model = built.get();
        MainWindowSchemaHost windows(*program.window);
        if (windows.OpenModelWindow(built, false)) {
            design = program.window->ActiveDesign();
        }
        bench::RunEvents();
        model->FileName = folder / "bench.dm2";
        windowMb = ResidentMb() - emptyMb - modelMb;
    }
    ~ReportRun() {
        if (design != nullptr) {
            bench::CloseModelWindow(*design);
        }
        std::filesystem::remove_all(folder);
    }

    // What the report dialogs hand their report.
    ExecScript::Setup Setup() {
        ScriptingContext& context = program.scripting->Context();
        const TLanguages languages = TLanguages::CreateWithIndependent();
        std::vector<ExecScriptLanguage> pairs;
        for (size_t i = 0; i < languages.Names().size(); ++i) {
            pairs.emplace_back(languages.Names()[i], languages.Codes()[i]);
        }
        return {context,
                view,
                model,
                ExecScriptTemplateSources(context, model),
                std::move(pairs),
                program.global->Settings.defaultlanguage};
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

    bench::Program& program;
    TProjekt* model = nullptr;
    IDesignWindow* design = nullptr;
    const std::filesystem::path folder = bench::Folder() / "reports";
    LogOnlyView view;
    double emptyMb = 0;
    double modelMb = 0;
    double windowMb = 0;
    int imagesShrunk = 0;
};

// Whether the line is the text of the printf-style pattern: its fixed parts in their order.
bool FollowsPattern(const std::string& line, const std::string& pattern) {
    size_t at = 0;
    size_t from = 0;
    while (from <= pattern.size()) {
        const size_t field = pattern.find('%', from);
        const std::string part = pattern.substr(from, field == std::string::npos ? std::string::npos : field - from);
        const size_t found = line.find(part, at);
        if (found == std::string::npos || (from == 0 && found != 0)) {
            return false;
        }
        at = found + part.size();
        if (field == std::string::npos) {
            return at == line.size() || part.empty();
        }
        from = pattern.find_first_not_of("0123456789.l", field + 1) + 1;
    }
    return true;
}

// Empty when the run wrote its report and said only that, and perhaps that its diagram picture was
// made smaller than asked (counted in imagesShrunk); else what it said and showed.
std::string FailureOf(ReportRun& run, bool generated, const std::filesystem::path& output,
                      const FolderSnapshot& before) {
    const std::vector<std::string> written = ReportWrittenLines(output, before);
    std::vector<std::string> said;
    for (const std::string& line : run.view.log) {
        if (FollowsPattern(line, kImageShrunkMessage)) {
            ++run.imagesShrunk;
        } else {
            said.push_back(line);
        }
    }
    const bool wroteReport = std::filesystem::exists(output) && said == written;
    if (generated && wroteReport && run.program.prompt.shown.empty()) {
        return {};
    }
    std::string text = generated ? "" : "Generate answered false\n";
    for (const auto& line : run.view.log) {
        text += line + "\n";
    }
    for (const auto& shown : run.program.prompt.shown) {
        text += shown.text + "\n";
    }
    return text.empty() ? "nothing was written" : text;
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

// The rounds of a report: each round's processor time, split into user and system time (writing
// the files is most of the latter, and on this machine's fresh page-cache pages it varies several
// times over), and the peak of them all beside the model's own size, both over what was resident
// before the model was built.
class ReportRounds {
public:
    explicit ReportRounds(const ReportRun& run) : run_(run) { ResetPeak(); }

    // Runs one round; false with the state's error when it failed.
    template <class Generate>
    bool Round(benchmark::State& state, ReportRun& run, const std::filesystem::path& output, Generate generate) {
        run.view.ClearLog();
        const FolderSnapshot before(output.parent_path());
        const auto [userBefore, systemBefore] = UserAndSystemSeconds();
        const bool generated = generate();
        const auto [user, system] = UserAndSystemSeconds();
        user_.push_back(user - userBefore);
        system_.push_back(system - systemBefore);
        cpu_.push_back(user + system - userBefore - systemBefore);
        const std::string failure = FailureOf(run, generated, output, before);
        if (!failure.empty()) {
            state.SkipWithError(("the report failed: " + failure).c_str());
            return false;
        }
        return true;
    }
    void Count(benchmark::State& state) const {
        const double peak = StatusMb("VmHWM") - run_.emptyMb;
        state.counters["model_mb"] = run_.modelMb;
        state.counters["window_mb"] = run_.windowMb;
        state.counters["peak_mb"] = peak;
        state.counters["peak_x_model"] = peak / run_.modelMb;
        state.counters["user_s"] = bench::Median(user_);
        state.counters["sys_s"] = bench::Median(system_);
        state.counters["cpu_s"] = bench::Median(cpu_);
    }

private:
    const ReportRun& run_;
    std::vector<double> user_, system_, cpu_;
};

void BM_ModelReportRtf(benchmark::State& state) {
    ReportRun run(static_cast<int>(state.range(0)));
    if (run.design == nullptr) {
        state.SkipWithError("the model window did not open");
        return;
    }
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
    ReportRounds rounds(run);
    for (auto _ : state) {
        if (!rounds.Round(state, run, file, [&] { return report.Generate(); })) {
            return;
        }
    }
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    rounds.Count(state);
}
BENCHMARK(BM_ModelReportRtf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

// Ignores the report types and styles the dialog shows.
class NoHtmlView : public HtmlReportView {
public:
    void ShowReportTypes(const std::vector<std::string>& shown, int) override { types = shown; }
    void ShowCssChoice(const HtmlCssChoice&) override {}

    std::vector<std::string> types;
};

// The styled HTML model report with its default style from the program's styles and every section,
// its diagram page included.
void BM_ModelReportHtml(benchmark::State& state) {
    ReportRun run(static_cast<int>(state.range(0)));
    if (run.design == nullptr) {
        state.SkipWithError("the model window did not open");
        return;
    }
    NoHtmlView htmlView;
    HtmlReport report(run.Setup(), run.view, htmlView,
                      HtmlReport::Options{
                          kHtmlReportCategory, HtmlStyleRoot(run.program.global->Settings, ProgramDataFolders()), {}});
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
    const std::filesystem::path file = out / "report.htm";
    report.SetOutputFile(file.string());
    ReportRounds rounds(run);
    for (auto _ : state) {
        if (!rounds.Round(state, run, file, [&] { return report.Generate(); })) {
            return;
        }
    }
    double files = 0;
    double bytes = 0;
    double diagram = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (entry.is_regular_file()) {
            ++files;
            bytes += static_cast<double>(entry.file_size());
            if (entry.path().filename().string().ends_with("_diagram.png")) {
                diagram += static_cast<double>(entry.file_size());
            }
        }
    }
    state.counters["files"] = files;
    state.counters["total_mb"] = bytes / (1024.0 * 1024.0);
    state.counters["diagram_mb"] = diagram / (1024.0 * 1024.0);
    state.counters["diagram_shrunk"] = run.imagesShrunk;
    rounds.Count(state);
}
BENCHMARK(BM_ModelReportHtml)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

}  // namespace
