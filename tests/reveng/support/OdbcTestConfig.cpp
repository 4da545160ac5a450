#include "reveng/support/OdbcTestConfig.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "reveng/support/ServerScripts.h"
#include "support/ClientProgram.h"

namespace zentaro::testing {

std::string FindOdbcDriver(const std::string& file) {
    std::vector<std::filesystem::path> folders{"/usr/lib/odbc", "/usr/local/lib/odbc"};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib", ec)) {
        folders.push_back(entry.path() / "odbc");  // the multiarch folders
    }
    for (const auto& folder : folders) {
        if (std::filesystem::exists(folder / file, ec)) {
            return (folder / file).string();
        }
    }
    return {};
}

OdbcTestConfig& OdbcTestConfig::Instance() {
    static OdbcTestConfig config;
    return config;
}

namespace {
// The driver manager reads its configuration once, at a program's first connection: the program's
// own folder must be in place before any test connects, also one that never asks for it.
[[maybe_unused]] const bool kConfiguredAtStart = (OdbcTestConfig::Instance(), true);
}  // namespace

OdbcTestConfig::OdbcTestConfig()
    : folder_(std::filesystem::temp_directory_path() / ("zentaro-odbc-" + std::to_string(::getpid()))),
      sqlite_(folder_ / "sqlite.db") {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "odbcinst.ini")
        << "[ZtPg]\nDriver=" << FindOdbcDriver("psqlodbca.so")
        << "\n\n[ZtMaria]\nDriver=" << FindOdbcDriver("libmaodbc.so")
        << "\n\n[ZtSqliteDriver]\nDriver=" << FindOdbcDriver("libsqlite3odbc.so") << "\n";
    std::ofstream(folder_ / "user.ini");
    ::setenv("ODBCSYSINI", folder_.c_str(), 1);
    ::setenv("ODBCINI", (folder_ / "user.ini").c_str(), 1);
    WriteDataSources(true);
}

OdbcTestConfig::~OdbcTestConfig() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void OdbcTestConfig::WriteDataSources(bool any) {
    std::ofstream ini(folder_ / "odbc.ini");
    if (!any) {
        return;
    }
    ini << "[" << kSqliteDsn << "]\nDriver=ZtSqliteDriver\nDatabase=" << sqlite_.string() << "\n\n";
    const auto pg = FactsFromEnvironment("ZENTARO_TEST_PG");
    hasPostgres_ = !pg.empty();
    if (hasPostgres_) {
        ini << "[" << kPostgresDsn << "]\nDriver=ZtPg\nServername=" << FactOf(pg, "host")
            << "\nPort=" << FactOf(pg, "port") << "\nDatabase=" << FactOf(pg, "dbname")
            << "\nBoolsAsChar=0\nConnSettings=SET client_encoding TO 'UTF8'\n\n";
    }
    const auto maria = FactsFromEnvironment("ZENTARO_TEST_MARIADB");
    hasMariaDb_ = !maria.empty();
    if (hasMariaDb_) {
        ini << "[" << kMariaDbDsn << "]\nDriver=ZtMaria\nServer=" << FactOf(maria, "host")
            << "\nPort=" << FactOf(maria, "port") << "\nDatabase=" << FactOf(maria, "database")
            << "\nCHARSET=utf8mb4\n\n";
    }
}

access::ConnectValues ServerValues(const char* variable) {
    const auto facts = FactsFromEnvironment(variable);
    access::ConnectValues values;
    values.host = FactOf(facts, "host");
    values.port = FactOf(facts, "port");
    values.user = FactOf(facts, "user");
    values.password = FactOf(facts, "password");
    values.database = FactOf(facts, "dbname");
    if (values.database.empty()) {
        values.database = FactOf(facts, "database");
    }
    if (std::string(variable) == "ZENTARO_TEST_FIREBIRD" && !values.host.empty()) {
        values.database = values.host + "/" + values.port + ":" + values.database;
    }
    return values;
}

}  // namespace zentaro::testing
