#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "BenchProgram.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/js/JsLanguage.h"
#include "support/project/ModelBuilder.h"

// Script template runs as an add-in click makes them, with the program's scripting set-up: the
// engine, the standard objects, the template's "Main", all freed again; and one template that
// writes the create script of a model. A run that shows a message (a script error) fails.
namespace {

using namespace zentaro;
using zentaro::testing::TestProject;

struct BenchScripts {
    BenchScripts() : program(bench::TheProgram()), context(program.scripting->Context()) {
        program.prompt.shown.clear();
    }
    void Template(const std::string& name, const std::string& text) {
        TTemplate& t = *program.global->Definitions().TypeSets.SystemTemplates.AddNew();
        t.NAME = name;
        t.LANGUAGE = TTemplate::kJScript;
        t.VALUE = SplitLines(text);
    }
    // The add-in menu's click on the template's item; false with the state's error when the run
    // showed a message.
    bool Click(benchmark::State& state, const std::string& name) {
        context.menuManager.Run(name, "Main", &p.model);
        if (program.prompt.shown.empty()) {
            return true;
        }
        state.SkipWithError(("the run failed: " + program.prompt.shown.front().text).c_str());
        return false;
    }

    bench::Program& program;
    ScriptingContext& context;
    TestProject p;
};

double ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_AddInRuns(benchmark::State& state) {
    BenchScripts s;
    for (int i = 0; i < 20; ++i) {
        s.p.build.Entity("E" + std::to_string(i));
    }
    s.Template("Count", "function Main() { TextStream.Writeln('entities: ' + Model.EntityCount()); }");
    double after100 = 0;
    double after1000 = 0;
    for (auto _ : state) {
        for (int i = 1; i <= 1000; ++i) {
            if (!s.Click(state, "Count")) {
                return;
            }
            if (i == 100) {
                after100 = ResidentKiB();
            }
        }
        after1000 = ResidentKiB();
    }
    state.counters["rss_after_100_KiB"] = after100;
    state.counters["rss_after_1000_KiB"] = after1000;
}
BENCHMARK(BM_AddInRuns)->Unit(benchmark::kMillisecond)->Iterations(3);

// An add-in that logs a line at a time, as long checks and exports do.
void BM_AddInLogOf20000Lines(benchmark::State& state) {
    BenchScripts s;
    s.Template("Lines", "function Main() { for (var i = 0; i < 20000; i++) { Log.Writeln('line ' + i); } }");
    for (auto _ : state) {
        if (!s.Click(state, "Lines")) {
            return;
        }
    }
}
BENCHMARK(BM_AddInLogOf20000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CreateScriptOf1000Tables(benchmark::State& state) {
    BenchScripts s;
    for (int i = 0; i < 1000; ++i) {
        TEntita& entity = s.p.build.Entity("T" + std::to_string(i));
        for (int j = 0; j < 10; ++j) {
            s.p.build.Attribute(entity, "c" + std::to_string(j), zentaro::testing::kIntegerType);
        }
    }
    s.Template("Create",
               "function Main() {\n"
               "  var n = Model.EntityCount();\n"
               "  for (var i = 0; i < n; i++) {\n"
               "    var e = Model.Entities(i);\n"
               "    TextStream.Writeln('CREATE TABLE ' + e.TableName + ' (');\n"
               "    var c = e.CountAttributes;\n"
               "    for (var j = 0; j < c; j++) {\n"
               "      var a = e.Attributes(j);\n"
               "      TextStream.Writeln('  ' + a.ColName + ' ' + a.SQLDataType + (j < c - 1 ? ',' : ''));\n"
               "    }\n"
               "    TextStream.Writeln(');');\n"
               "  }\n"
               "}");
    for (auto _ : state) {
        if (!s.Click(state, "Create")) {
            return;
        }
    }
}
BENCHMARK(BM_CreateScriptOf1000Tables)->Unit(benchmark::kMillisecond)->Iterations(3);

// The engine alone on work that stays inside it: the built-ins that ask the time limit as they go
// (sorts, joins, regular expressions) and a loop of property reads and writes.
void BM_ScriptBuiltIns(benchmark::State& state) {
    struct Work {
        const char* label;
        const char* code;
    };
    static const Work kWork[] = {
        {"sort of 100000 texts", "var a = []; for (var i = 0; i < 1e5; i++) a.push('k' + (i * 7919 % 1e5)); a.sort();"},
        {"sort of 100000 numbers by a function",
         "var a = []; for (var i = 0; i < 1e5; i++) a.push(i * 7919 % 1e5); a.sort(function (x, y) { return x - y; "
         "});"},
        {"join and split of 1000000 items", "var a = new Array(1e6 + 1).join('x,').split(','); a.join(';');"},
        {"regular expression replacing 200000 matches", "new Array(2e5 + 1).join('ab ').replace(/(a)(b)/g, '$2$1');"},
        {"1000000 property reads and writes",
         "var o = {n: 0, s: 0}; for (var i = 0; i < 1e6; i++) { o.n = i; o.s += o.n; }"},
    };
    const Work& work = kWork[state.range(0)];
    // The program's clock and limits, as an add-in run has them.
    std::unique_ptr<ScriptLanguage> engine = js::CreateJsLanguage({"JScript", nullptr, {}, nullptr});
    for (auto _ : state) {
        if (!engine->Load(work.code, "bench")) {
            state.SkipWithError(engine->LastError().description.c_str());
            break;
        }
    }
    state.SetLabel(work.label);
}
BENCHMARK(BM_ScriptBuiltIns)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
