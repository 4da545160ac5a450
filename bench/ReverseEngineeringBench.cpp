#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchProgram.h"
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "project/definitions/DefinitionStore.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/SettingsHive.h"
#include "reveng/access/LibraryLoader.h"
#include "reveng/connections/TZNAO_Connection.h"
#include "reveng/connections/TZNAO_Query.h"
#include "reveng/schema/SchemaRun.h"
#include "reveng/wizard/RevEngSession.h"
#include "reveng/wizard/SecretStore.h"
#include "reveng/wizard/WizardScriptHost.h"
#include "scripting/objects/TConsole.h"
#include "support/ClientProgram.h"
#include "support/RunProgram.h"
#include "support/ServerClients.h"

// The whole reverse-engineering path on the PostgreSQL test server: 1,000 and 10,000 tables (100 for
// a short run) of 25 columns of mixed types in a scratch database of their own, each with a primary
// key, a foreign key to an earlier table (every second table a second one), an index and a check,
// comments on every second, read by the shipped template through the wizard's four steps with the
// program's scripting set-up into a window host that keeps the model (no layout). Wall and
// processor time are given apart: the difference is the time this process waited for the server.
// The baselines: psql reading the rows of the same catalogue queries (those the run sent that read a
// catalogue) in one session, each copied to /dev/null (x_psql), and psql reading the same catalogue
// in one statement of its own (x_psql_one). A run that shows a message fails.
namespace {

using namespace zentaro;
using Clock = std::chrono::steady_clock;
using bench::ProcessCpuSeconds;
using bench::SecondsSince;

std::string TableScript(int t) {
    const std::string name = "t" + std::to_string(t);
    std::string sql = "CREATE TABLE " + name +
                      " (id integer PRIMARY KEY, parent_id integer, other_id integer, code varchar(20) NOT NULL, "
                      "title text, amount numeric(12,2) DEFAULT 0, qty smallint CHECK (qty >= 0), big bigint, "
                      "flag boolean DEFAULT false, day date, stamp timestamp(3) DEFAULT now(), ratio double "
                      "precision, note varchar(200), price numeric(10,4), label char(8), created timestamptz, "
                      "\"Mixed\" integer, tiny smallint DEFAULT 1, score real, remark varchar(500), moment time, "
                      "valid boolean NOT NULL DEFAULT true, serial_no bigint, city varchar(60), zip char(5)";
    if (t > 0) {
        sql += ", CONSTRAINT " + name + "_fk FOREIGN KEY (parent_id) REFERENCES t" + std::to_string(t / 2) +
               " (id) ON DELETE CASCADE";
    }
    if (t > 0 && t % 2 == 0) {
        sql +=
            ", CONSTRAINT " + name + "_other_fk FOREIGN KEY (other_id) REFERENCES t" + std::to_string(t - 1) + " (id)";
    }
    sql += ");\nCREATE INDEX " + name + "_code_ix ON " + name + " (code);\n";
    if (t % 2 == 0) {
        sql += "COMMENT ON TABLE " + name + " IS 'Table number " + std::to_string(t) + "';\nCOMMENT ON COLUMN " + name +
               ".code IS 'The code';\n";
    }
    return sql;
}

// ZENTARO_BENCH_KEEP_DATABASE=1: the database is kept after the run under a name without the process's
// id, and a later run reads it again as it is, so that builds compared read the same catalogue.
bool KeepDatabase() {
    const char* keep = std::getenv("ZENTARO_BENCH_KEEP_DATABASE");
    return keep != nullptr && std::string(keep) == "1";
}

std::string DatabaseName(int tables) {
    return "zt_bench_reveng_" + std::to_string(tables) + (KeepDatabase() ? "" : "_" + std::to_string(getpid()));
}

// The comment a kept database gets once all its tables are made.
std::string MadeMark(int tables) {
    return "all " + std::to_string(tables) + " tables made";
}

// Makes the scratch database with its tables (a kept one only where it is not whole); false when the
// server refused.
bool MakeDatabase(int tables) {
    std::unique_ptr<zentaro::testing::ServerClient> admin = zentaro::testing::MakePostgresClient();
    const std::string name = DatabaseName(tables);
    if (KeepDatabase() &&
        admin->Query("SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = '" + name + "'") ==
            std::vector<std::string>{MadeMark(tables)}) {
        return true;
    }
    if (admin->Execute("DROP DATABASE IF EXISTS " + name + ";\nCREATE DATABASE " + name + ";\n", true).exitCode != 0) {
        return false;
    }
    std::unique_ptr<zentaro::testing::ServerClient> client = zentaro::testing::MakePostgresClient(name);
    // A thousand tables a transaction: one cannot lock them all.
    for (int from = 0; from < tables; from += 1000) {
        std::string sql = "BEGIN;\n";
        for (int t = from; t < std::min(tables, from + 1000); ++t) {
            sql += TableScript(t);
        }
        if (client->Execute(sql + "COMMIT;\n", true).exitCode != 0) {
            return false;
        }
    }
    return client->Execute("ANALYZE;\nCOMMENT ON DATABASE " + name + " IS '" + MadeMark(tables) + "';\n", true)
               .exitCode == 0;  // ANALYZE: as the server's autovacuum would soon
}

void DropDatabase(int tables) {
    if (KeepDatabase()) {
        return;
    }
    zentaro::testing::MakePostgresClient()->Execute("DROP DATABASE IF EXISTS " + DatabaseName(tables) + ";\n", false);
}

// Wall seconds psql takes to copy the rows of the queries to /dev/null in one session; -1 when it failed.
double PsqlSeconds(const std::string& database, const std::vector<std::string>& queries) {
    const std::map<std::string, std::string> facts = zentaro::testing::FactsFromEnvironment("ZENTARO_TEST_PG");
    std::string script;
    for (const std::string& q : queries) {
        script += "COPY (" + q + ") TO STDOUT;\n";  // what psql's \copy runs, the rows to its output
    }
    const Clock::time_point start = Clock::now();
    const zentaro::testing::ProgramResult result = zentaro::testing::RunProgram(
        {zentaro::testing::PsqlProgram(facts), "-X", "-q", "-h", facts.at("host"), "-p", facts.at("port"), "-U",
         facts.at("user"), "-d", database, "-v", "ON_ERROR_STOP=1", "-o", "/dev/null", "-f", "-"},
        script, {{"PGPASSWORD", facts.at("password")}});
    const double seconds = SecondsSince(start);
    return result.exitCode == 0 ? seconds : -1;
}

// The same catalogue in one statement, as a user of psql reads it: the tables with their comments;
// their columns with type, NOT NULL, default and comment; their keys, foreign keys and checks by
// column (a check's text); their indexes' definitions; rows as psql gives them, ordered by table.
const char* const kOneStatement =
    "SELECT n.nspname, c.relname, 0 AS part, '' AS name, 0 AS ord, '' AS a, '' AS b, '' AS x, td.description "
    "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
    "LEFT JOIN pg_description td ON td.objoid = c.oid AND td.classoid = 'pg_class'::regclass AND td.objsubid = 0 "
    "WHERE c.relkind IN ('r', 'p') AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
    "UNION ALL "
    "SELECT n.nspname, c.relname, 1, a.attname, a.attnum, format_type(a.atttypid, a.atttypmod), a.attnotnull::text, "
    "pg_get_expr(d.adbin, d.adrelid, true), ds.description "
    "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
    "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
    "LEFT JOIN pg_description ds ON ds.objoid = c.oid AND ds.classoid = 'pg_class'::regclass AND ds.objsubid = "
    "a.attnum "
    "WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'p') "
    "AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
    "UNION ALL "
    "SELECT n.nspname, c.relname, 2, k.conname, u.ord::int, k.contype::text, "
    "a.attname || coalesce(' ' || fn.nspname || '.' || fc.relname || '.' || fa.attname, ''), "
    "CASE WHEN k.contype IN ('c', 'x') THEN pg_get_constraintdef(k.oid, true) END, kd.description "
    "FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
    "LEFT JOIN pg_description kd ON kd.objoid = k.oid AND kd.classoid = 'pg_constraint'::regclass AND kd.objsubid = 0 "
    "LEFT JOIN LATERAL unnest(k.conkey, k.confkey) WITH ORDINALITY AS u(attnum, fattnum, ord) ON true "
    "LEFT JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = u.attnum "
    "LEFT JOIN pg_class fc ON fc.oid = k.confrelid LEFT JOIN pg_namespace fn ON fn.oid = fc.relnamespace "
    "LEFT JOIN pg_attribute fa ON fa.attrelid = k.confrelid AND fa.attnum = u.fattnum "
    "WHERE c.relkind IN ('r', 'p') AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
    "UNION ALL "
    "SELECT n.nspname, c.relname, 3, ic.relname, 0, i.indisunique::text, '', pg_get_indexdef(i.indexrelid, 0, true), "
    "xd.description "
    "FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid JOIN pg_class c ON c.oid = i.indrelid "
    "JOIN pg_namespace n ON n.oid = c.relnamespace "
    "LEFT JOIN pg_description xd ON xd.objoid = i.indexrelid AND xd.classoid = 'pg_class'::regclass AND xd.objsubid = "
    "0 "
    "WHERE c.relkind IN ('r', 'p') AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
    "ORDER BY 1, 2, 3, 4, 5";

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

// The wizard as the program opens it, with the program's scripting set-up.
struct Wizard {
    Wizard(bench::Program& program, const std::string& database) {
        scripts = std::make_unique<reveng::WizardScriptHost>(program.scripting->Context(), *program.global, &windows,
                                                             reveng::ConnectionServices{loader, program.prompt});
        scripts->Schema().AutoLayout = false;
        TTemplate* chosen = nullptr;
        for (TTemplate* t : program.global->Definitions().TypeSets.SystemTemplates.Items()) {
            chosen = t->NAME == "PostgreSQL" ? t : chosen;
        }
        session = std::make_unique<reveng::RevEngSession>(
            reveng::RevEngServices{settings,
                                   secrets,
                                   program.prompt,
                                   scripts->Database(),
                                   scripts->Schema(),
                                   [this](TTemplate& t, const std::string& f) { scripts->Run(t, f, nullptr); },
                                   [] { return std::string(); },
                                   {},
                                   [this] { scripts->RequestStop(); }},
            std::vector<TTemplate*>{chosen}, 10);
        // The log object and the schema's messages go to the session's log, as in the wizard's window.
        StringList& log = session->Log();
        scripts->Log().OnWriteln = [&log](TConsole&, const std::string& text) { log.push_back(text); };
        scripts->Log().OnWrite = [&log](TConsole&, const std::string& text) {
            if (log.empty()) {
                log.push_back(text);
            } else {
                log.back() += text;
            }
        };
        scripts->Log().OnClear = [&log](TConsole&) { log.clear(); };
        scripts->Schema().OnLog = [&log](TSchema&, const std::string& text) { log.push_back(text); };
        session->Open();
        session->SelectTemplate(chosen);
        const std::map<std::string, std::string> facts = zentaro::testing::FactsFromEnvironment("ZENTARO_TEST_PG");
        session->WorkingParams() = {"ConString=" + facts.at("host") + ":" + database, "Port=" + facts.at("port")};
        session->ChooseConnectionType(0);
        session->user = facts.at("user");
        session->password = facts.at("password");
        scripts->Variables().Variables().FindByName("Schemas")->Value = Variant::FromString("public");
    }

    access::DlLoader loader;
    // Never written: the wizard is not closed.
    SettingsHive settings{std::filesystem::temp_directory_path() / "zt_bench_no_settings.ini"};
    NoSecrets secrets;
    KeepModels windows;
    std::unique_ptr<reveng::WizardScriptHost> scripts;
    std::unique_ptr<reveng::RevEngSession> session;
};

// The statements the run sent that read a catalogue, in their order.
std::vector<std::string> CatalogueQueries(const reveng::TZNAO_Connection& database) {
    std::vector<std::string> queries;
    for (const auto& query : database.Queries()) {
        std::string sql = query->GetSQLText();
        if (sql.find(" FROM ") != std::string::npos) {
            queries.push_back(std::move(sql));
        }
    }
    return queries;
}

// ZENTARO_BENCH_DUMP=<folder>: the first round's statements, records, log and model are written there
// (<tables>.sql, .xml, .log, .dmx), so that two builds' reads can be compared.
void Dump(Wizard& wizard, const std::vector<std::string>& queries, int tables) {
    const char* folder = std::getenv("ZENTARO_BENCH_DUMP");
    if (folder == nullptr) {
        return;
    }
    const std::filesystem::path stem = std::filesystem::path(folder) / std::to_string(tables);
    std::filesystem::create_directories(folder);
    std::ofstream sql(stem.string() + ".sql");
    for (const std::string& q : queries) {
        sql << q << ";\n";
    }
    std::ofstream(stem.string() + ".log") << JoinLines(wizard.session->Log());
    wizard.scripts->Schema().SaveToXmlFile(stem.string() + ".xml");
    SaveModelToFile(*wizard.windows.last, stem.string() + ".dmx");
}

void BM_ReverseEngineerPostgres(benchmark::State& state) {
    const int tables = static_cast<int>(state.range(0));
    if (zentaro::testing::MakePostgresClient() == nullptr) {
        state.SkipWithError("ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh");
        return;
    }
    bench::Program& program = bench::TheProgram();
    program.prompt.shown.clear();
    if (!MakeDatabase(tables)) {
        DropDatabase(tables);
        state.SkipWithError("the tables could not be created");
        return;
    }
    double wall = 0, cpu = 0, run = 0, entities = 0, psql = 0, psqlOne = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto wizard = std::make_unique<Wizard>(program, DatabaseName(tables));
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        const double cpuStart = ProcessCpuSeconds();
        bool ok = wizard->session->Connect() && wizard->session->Execute();
        wall += SecondsSince(start);
        cpu += ProcessCpuSeconds() - cpuStart;
        state.PauseTiming();
        const std::vector<std::string> queries = CatalogueQueries(wizard->scripts->Database());
        ok = ok && wizard->session->Disconnect();
        if (!ok || wizard->windows.last == nullptr || !program.prompt.shown.empty()) {
            std::string failure = JoinLines(wizard->session->Log());
            for (const auto& shown : program.prompt.shown) {
                failure += "\n" + shown.text;
            }
            state.SkipWithError(failure.c_str());
            break;
        }
        entities = wizard->windows.last->Entities.Count();
        if (state.iterations() == 0) {
            Dump(*wizard, queries, tables);
        }
        // The conversion alone, once more on the records the script left.
        const Clock::time_point runStart = Clock::now();
        wizard->scripts->Schema().Run();
        run += SecondsSince(runStart);
        wizard.reset();
        const double seconds = PsqlSeconds(DatabaseName(tables), queries);
        if (seconds < 0) {
            state.SkipWithError("psql could not read the catalogue queries");
            break;
        }
        psql += seconds;
        const double one = PsqlSeconds(DatabaseName(tables), {kOneStatement});
        if (one < 0) {
            state.SkipWithError("psql could not read the catalogue in one statement");
            break;
        }
        psqlOne += one;
        state.counters["queries"] = static_cast<double>(queries.size());
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["entities"] = entities;
    state.counters["wall_s"] = wall / n;
    state.counters["cpu_s"] = cpu / n;
    state.counters["server_wait_s"] = (wall - cpu) / n;  // our process idle: the server works
    state.counters["run_s"] = run / n;
    state.counters["script_and_access_s"] = (cpu - run) / n;
    state.counters["psql_s"] = psql / n;
    state.counters["x_psql"] = psql > 0 ? wall / psql : 0;
    state.counters["psql_one_s"] = psqlOne / n;
    state.counters["x_psql_one"] = psqlOne > 0 ? wall / psqlOne : 0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = usage.ru_maxrss / 1024.0;
    DropDatabase(tables);
}
// 100 tables: a short run that shows the path works.
BENCHMARK(BM_ReverseEngineerPostgres)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
