#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "BenchClock.h"
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "project/definitions/DefinitionStore.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/SettingsHive.h"
#include "reveng/access/LibraryLoader.h"
#include "reveng/schema/SchemaRun.h"
#include "reveng/wizard/RevEngSession.h"
#include "reveng/wizard/SecretStore.h"
#include "reveng/wizard/WizardScriptHost.h"
#include "scripting/host/HostFixture.h"
#include "support/ServerClients.h"
#include "support/project/FakeGlobal.h"

// The whole reverse-engineering path on the PostgreSQL test server: 1,000 tables of 12 columns of
// mixed types, each with a primary key, a foreign key to an earlier table, an index and a check,
// comments on every second, read by the shipped template through the wizard's four steps into a
// window host that keeps the model (no layout). Wall and processor time are given apart: the
// difference is the time this process waited for the server.
namespace {

using namespace zentaro;
using Clock = std::chrono::steady_clock;

constexpr int kTables = 1000;

std::string CreateScript() {
    std::string sql;
    for (int t = 0; t < kTables; ++t) {
        const std::string name = "t" + std::to_string(t);
        sql += "CREATE TABLE " + name +
               " (id integer PRIMARY KEY, parent_id integer, code varchar(20) NOT NULL, title text, "
               "amount numeric(12,2) DEFAULT 0, qty smallint CHECK (qty >= 0), big bigint, flag boolean DEFAULT "
               "false, day date, stamp timestamp(3) DEFAULT now(), ratio double precision, note varchar(200)";
        if (t > 0) {
            sql += ", CONSTRAINT " + name + "_fk FOREIGN KEY (parent_id) REFERENCES t" + std::to_string(t / 2) +
                   " (id) ON DELETE CASCADE";
        }
        sql += ");\nCREATE INDEX " + name + "_code_ix ON " + name + " (code);\n";
        if (t % 2 == 0) {
            sql += "COMMENT ON TABLE " + name + " IS 'Table number " + std::to_string(t) + "';\nCOMMENT ON COLUMN " +
                   name + ".code IS 'The code';\n";
        }
    }
    return sql + "ANALYZE;\n";  // as the server's autovacuum would soon
}

class NoSecrets : public reveng::SecretStore {
public:
    bool Available() override { return false; }
    bool Store(const std::string&, const std::string&, const std::string&) override { return false; }
    std::optional<std::string> Fetch(const std::string&, const std::string&) override { return std::nullopt; }
    void Remove(const std::string&) override {}
};

class KeepModels : public SchemaRunHost {
public:
    bool OpenModelWindow(std::unique_ptr<TProjekt>& model, bool) override {
        last = std::move(model);
        return true;
    }
    std::optional<std::filesystem::path> ChooseDumpFile() override { return std::nullopt; }
    std::unique_ptr<TProjekt> last;
};

struct Wizard {
    explicit Wizard(zentaro::testing::FakeGlobal& global, const std::string& scratch) {
        host.context.definitions = &global.Definitions();
        host.context.dates = &global.dates;
        scripts = std::make_unique<reveng::WizardScriptHost>(host.context, global, &windows,
                                                             reveng::ConnectionServices{loader, host.prompt});
        scripts->Schema().AutoLayout = false;
        TTemplate* chosen = nullptr;
        for (TTemplate* t : global.Definitions().TypeSets.SystemTemplates.Items()) {
            chosen = t->NAME == "PostgreSQL" ? t : chosen;
        }
        session = std::make_unique<reveng::RevEngSession>(
            reveng::RevEngServices{settings,
                                   secrets,
                                   host.prompt,
                                   scripts->Database(),
                                   scripts->Schema(),
                                   [this](TTemplate& t, const std::string& f) { scripts->Run(t, f, nullptr); },
                                   [] { return std::string(); },
                                   {},
                                   [this] { scripts->RequestStop(); }},
            std::vector<TTemplate*>{chosen}, 10);
        session->Open();
        session->SelectTemplate(chosen);
        const std::map<std::string, std::string> facts = zentaro::testing::FactsFromEnvironment("ZENTARO_TEST_PG");
        session->WorkingParams() = {"ConString=" + facts.at("host") + ":" + facts.at("dbname"),
                                    "Port=" + facts.at("port")};
        session->ChooseConnectionType(0);
        session->user = facts.at("user");
        session->password = facts.at("password");
        scripts->Variables().Variables().FindByName("Schemas")->Value = Variant::FromString(scratch);
    }

    zentaro::testing::HostFixture host;
    access::DlLoader loader;
    // Never written: the wizard is not closed.
    SettingsHive settings{std::filesystem::temp_directory_path() / "zt_bench_no_settings.ini"};
    NoSecrets secrets;
    KeepModels windows;
    std::unique_ptr<reveng::WizardScriptHost> scripts;
    std::unique_ptr<reveng::RevEngSession> session;
};

using bench::ProcessCpuSeconds;
using bench::SecondsSince;

void BM_ReverseEngineerPostgres1000Tables(benchmark::State& state) {
    std::unique_ptr<zentaro::testing::ServerClient> client = zentaro::testing::MakePostgresClient();
    if (client == nullptr) {
        state.SkipWithError("ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh");
        return;
    }
    setenv("ZENTARO_SOURCE_DIR", ZENTARO_SOURCE_ROOT, 0);
    const std::string enter = client->EnterScratch();
    std::string scratch = enter.substr(enter.rfind(' ') + 1);
    scratch = scratch.substr(0, scratch.find(';'));
    if (client->Execute(enter + CreateScript(), true).exitCode != 0) {
        state.SkipWithError("the tables could not be created");
        return;
    }
    zentaro::testing::FakeGlobal global;
    global.LoadShippedDefinitions();
    double wall = 0, cpu = 0, run = 0, entities = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto wizard = std::make_unique<Wizard>(global, scratch);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        const double cpuStart = ProcessCpuSeconds();
        bool ok = wizard->session->Connect() && wizard->session->Execute() && wizard->session->Disconnect();
        wall += SecondsSince(start);
        cpu += ProcessCpuSeconds() - cpuStart;
        state.PauseTiming();
        if (!ok || wizard->windows.last == nullptr) {
            state.SkipWithError(JoinLines(wizard->session->Log()).c_str());
            break;
        }
        entities = wizard->windows.last->Entities.Count();
        // The conversion alone, once more on the records the script left.
        const Clock::time_point runStart = Clock::now();
        wizard->scripts->Schema().Run();
        run += SecondsSince(runStart);
        wizard.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["entities"] = entities;
    state.counters["wall_s"] = wall / n;
    state.counters["cpu_s"] = cpu / n;
    state.counters["server_wait_s"] = (wall - cpu) / n;  // our process idle: the server works
    state.counters["run_s"] = run / n;
    state.counters["script_and_access_s"] = (cpu - run) / n;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = usage.ru_maxrss / 1024.0;
    // One transaction cannot lock all the tables: they go a hundred at a time.
    for (int t = kTables - 1; t >= 0; t -= 100) {
        std::string drop = "DROP TABLE IF EXISTS ";
        for (int i = t; i > t - 100 && i >= 0; --i) {
            drop += "t" + std::to_string(i) + (i > t - 99 && i > 0 ? ", " : " CASCADE;\n");
        }
        client->Execute(enter + drop, false);
    }
    client->LeaveScratch();
}
BENCHMARK(BM_ReverseEngineerPostgres1000Tables)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
