#include "support/ServerClients.h"

#include <unistd.h>

#include <filesystem>

#include "model/common/Cp1250.h"

namespace zentaro::testing {

namespace {

using Facts = std::map<std::string, std::string>;

std::string Fact(const Facts& facts, const char* key) {
    const auto it = facts.find(key);
    return it == facts.end() ? std::string() : it->second;
}

// Test programs run side by side: each has a scratch place of its own.
std::string ScratchName() {
    return "zt_scratch_" + std::to_string(getpid());
}

std::vector<std::string> Upper(std::vector<std::string> values) {
    for (std::string& v : values) {
        v = cp1250::UpperCase(v);
    }
    return values;
}

class PostgresClient : public ServerClient {
public:
    explicit PostgresClient(const Facts& facts)
        : psql_(PsqlProgram(facts)),
          host_(Fact(facts, "host")),
          port_(Fact(facts, "port")),
          user_(Fact(facts, "user")),
          database_(Fact(facts, "dbname")),
          env_{{"PGPASSWORD", Fact(facts, "password")}, {"PGCONNECT_TIMEOUT", "10"}} {}

    ProgramResult Execute(const std::string& script, bool stopOnError) override {
        return RunProgram({psql_, "-X", "-q", "-h", host_, "-p", port_, "-U", user_, "-d", database_, "-v",
                           stopOnError ? "ON_ERROR_STOP=1" : "ON_ERROR_STOP=0", "-f", "-"},
                          script, env_);
    }
    std::vector<std::string> Query(const std::string& sql) override {
        std::map<std::string, std::string> env = env_;
        if (inScratch_) {
            env["PGOPTIONS"] = "-c search_path=" + ScratchName();
        }
        return OutputLines(
            RunProgram({psql_, "-X", "-q", "-At", "-h", host_, "-p", port_, "-U", user_, "-d", database_, "-c", sql},
                       "", env)
                .output);
    }
    std::string CountColumns(const std::string& table) const override {
        return "SELECT count(*) FROM information_schema.columns WHERE table_schema = current_schema() AND "
               "table_name = '" +
               table + "'";
    }
    std::string ColumnType(const std::string& table, const std::string& column) const override {
        return "SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = '" + table +
               "'::regclass AND attname = '" + column + "'";
    }
    std::string EnterScratch() override {
        Execute("DROP SCHEMA IF EXISTS " + ScratchName() + " CASCADE; CREATE SCHEMA " + ScratchName() + ";", true);
        inScratch_ = true;
        return "SET search_path TO " + ScratchName() + ";\n";
    }
    std::vector<std::string> ScratchTables() override {
        return Upper(
            Query("SELECT table_name FROM information_schema.tables WHERE table_schema = '" + ScratchName() + "'"));
    }
    void LeaveScratch() override {
        Execute("DROP SCHEMA IF EXISTS " + ScratchName() + " CASCADE;", true);
        inScratch_ = false;
    }

private:
    std::string psql_, host_, port_, user_, database_;
    std::map<std::string, std::string> env_;
    bool inScratch_ = false;
};

class MariaDbClient : public ServerClient {
public:
    explicit MariaDbClient(const Facts& facts)
        : base_{"mariadb",
                "--no-defaults",
                "--connect-timeout=10",
                "-h",
                Fact(facts, "host"),
                "-P",
                Fact(facts, "port"),
                "-u",
                Fact(facts, "user")},
          database_(Fact(facts, "database")),
          env_{{"MYSQL_PWD", Fact(facts, "password")}} {}

    ProgramResult Execute(const std::string& script, bool stopOnError) override {
        std::vector<std::string> argv = Arguments();
        if (!stopOnError) {
            argv.push_back("--force");
        }
        return RunProgram(argv, script, env_);
    }
    std::vector<std::string> Query(const std::string& sql) override {
        std::vector<std::string> argv = Arguments();
        argv.insert(argv.end(), {"-N", "-B", "-e", sql});
        return OutputLines(RunProgram(argv, "", env_).output);
    }
    std::string CountColumns(const std::string& table) const override {
        return "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE() AND table_name = '" +
               table + "'";
    }
    std::string ColumnType(const std::string& table, const std::string& column) const override {
        return "SELECT column_type FROM information_schema.columns WHERE table_schema = DATABASE() AND table_name = '" +
               table + "' AND column_name = '" + column + "'";
    }
    std::string EnterScratch() override {
        Execute("DROP DATABASE IF EXISTS " + ScratchName() + "; CREATE DATABASE " + ScratchName() + ";", true);
        inScratch_ = true;
        return "USE " + ScratchName() + ";\n";
    }
    std::vector<std::string> ScratchTables() override {
        return Upper(
            Query("SELECT table_name FROM information_schema.tables WHERE table_schema = '" + ScratchName() + "'"));
    }
    void LeaveScratch() override {
        inScratch_ = false;
        Execute("DROP DATABASE IF EXISTS " + ScratchName() + ";", true);
    }

private:
    std::vector<std::string> Arguments() const {
        std::vector<std::string> argv = base_;
        argv.insert(argv.end(), {"-D", inScratch_ ? ScratchName() : database_});
        return argv;
    }

    std::vector<std::string> base_;
    std::string database_;
    std::map<std::string, std::string> env_;
    bool inScratch_ = false;
};

class FirebirdClient : public ServerClient {
public:
    explicit FirebirdClient(const Facts& facts)
        : facts_(facts),
          server_(Fact(facts, "host") + "/" + Fact(facts, "port") + ":"),
          database_(Fact(facts, "database")),
          env_{{"ISC_USER", Fact(facts, "user")}, {"ISC_PASSWORD", Fact(facts, "password")}} {}

    ProgramResult Execute(const std::string& script, bool stopOnError) override {
        std::vector<std::string> argv{"isql-fb", "-q"};
        if (stopOnError) {
            argv.push_back("-bail");
        }
        argv.push_back(server_ + Current());
        return RunProgram(argv, script, env_);
    }
    std::vector<std::string> Query(const std::string& sql) override {
        return OutputLines(Execute("SET HEADING OFF;\n" + sql + ";\n", true).output);
    }
    std::string ReplaceTable(const std::string& table, const std::string& columns) const override {
        return "RECREATE TABLE " + table + " (" + columns + ");\n";
    }
    std::string CountColumns(const std::string& table) const override {
        return "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" + cp1250::UpperCase(table) + "'";
    }
    std::string ColumnType(const std::string& table, const std::string& column) const override {
        return "SELECT f.RDB$FIELD_TYPE || '/' || COALESCE(f.RDB$FIELD_SUB_TYPE, 0) || '/' || "
               "COALESCE(f.RDB$FIELD_PRECISION, 0) || '/' || f.RDB$FIELD_SCALE || '/' || f.RDB$FIELD_LENGTH "
               "FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
               "WHERE r.RDB$RELATION_NAME = '" +
               cp1250::UpperCase(table) + "' AND r.RDB$FIELD_NAME = '" + cp1250::UpperCase(column) + "'";
    }
    // A database of its own next to the test database (the server accepts databases only there).
    std::string EnterScratch() override {
        scratch_ =
            (std::filesystem::path(database_).parent_path() / ("zt_scratch_" + std::to_string(getpid()) + ".fdb"))
                .string();
        if (!CopyEmptyFirebirdDatabase(facts_, "none", scratch_)) {
            RunProgram({"isql-fb", "-q", "-bail"}, "CREATE DATABASE '" + server_ + scratch_ + "';\n", env_);
        }
        return "";
    }
    std::vector<std::string> ScratchTables() override {
        return Query("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0");
    }
    void LeaveScratch() override {
        Execute("DROP DATABASE;\n", true);
        scratch_.clear();
    }

private:
    const std::string& Current() const { return scratch_.empty() ? database_ : scratch_; }

    Facts facts_;
    std::string server_, database_, scratch_;
    std::map<std::string, std::string> env_;
};

class SqliteClient : public ServerClient {
public:
    explicit SqliteClient(const std::string& folder) : folder_(folder), database_(folder + "/zentaro.db") {}

    ProgramResult Execute(const std::string& script, bool stopOnError) override {
        std::vector<std::string> argv{"sqlite3"};
        if (stopOnError) {
            argv.push_back("-bail");
        }
        argv.push_back(Current());
        return RunProgram(argv, script);
    }
    std::vector<std::string> Query(const std::string& sql) override {
        return OutputLines(RunProgram({"sqlite3", Current(), sql}, "").output);
    }
    std::string CountColumns(const std::string& table) const override {
        return "SELECT count(*) FROM pragma_table_info('" + table + "')";
    }
    // The affinity rules of SQLite, in their order.
    std::string ColumnType(const std::string& table, const std::string& column) const override {
        return "SELECT CASE WHEN type LIKE '%INT%' THEN 'INTEGER' "
               "WHEN type LIKE '%CHAR%' OR type LIKE '%CLOB%' OR type LIKE '%TEXT%' THEN 'TEXT' "
               "WHEN type LIKE '%BLOB%' OR type = '' THEN 'BLOB' "
               "WHEN type LIKE '%REAL%' OR type LIKE '%FLOA%' OR type LIKE '%DOUB%' THEN 'REAL' "
               "ELSE 'NUMERIC' END FROM pragma_table_info('" +
               table + "') WHERE name = '" + column + "'";
    }
    std::string EnterScratch() override {
        scratch_ = folder_ + "/scratch.db";
        std::filesystem::remove(scratch_);
        return "";
    }
    std::vector<std::string> ScratchTables() override {
        return Upper(Query("SELECT name FROM sqlite_master WHERE type = 'table'"));
    }
    void LeaveScratch() override {
        std::filesystem::remove(scratch_);
        scratch_.clear();
    }

private:
    const std::string& Current() const { return scratch_.empty() ? database_ : scratch_; }

    std::string folder_, database_, scratch_;
};

}  // namespace

std::string ServerClient::ReplaceTable(const std::string& table, const std::string& columns) const {
    return "DROP TABLE IF EXISTS " + table + ";\nCREATE TABLE " + table + " (" + columns + ");\n";
}

std::unique_ptr<ServerClient> MakePostgresClient() {
    const Facts facts = FactsFromEnvironment("ZENTARO_TEST_PG");
    return facts.empty() ? nullptr : std::make_unique<PostgresClient>(facts);
}

std::unique_ptr<ServerClient> MakePostgresClient(const std::string& database) {
    Facts facts = FactsFromEnvironment("ZENTARO_TEST_PG");
    if (facts.empty()) {
        return nullptr;
    }
    facts["dbname"] = database;
    return std::make_unique<PostgresClient>(facts);
}

std::unique_ptr<ServerClient> MakeMariaDbClient() {
    const Facts facts = FactsFromEnvironment("ZENTARO_TEST_MARIADB");
    return facts.empty() ? nullptr : std::make_unique<MariaDbClient>(facts);
}

std::unique_ptr<ServerClient> MakeFirebirdClient() {
    const Facts facts = FactsFromEnvironment("ZENTARO_TEST_FIREBIRD");
    return facts.empty() ? nullptr : std::make_unique<FirebirdClient>(facts);
}

std::unique_ptr<ServerClient> MakeSqliteClient(const std::string& folder) {
    return std::make_unique<SqliteClient>(folder);
}

}  // namespace zentaro::testing
