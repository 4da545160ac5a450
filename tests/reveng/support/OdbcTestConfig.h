#pragma once

#include <filesystem>
#include <string>

#include "reveng/access/DbCursor.h"

// ODBC set-up of the tests: odbcinst.ini and odbc.ini in a folder of the test program's own
// (ODBCSYSINI and ODBCINI point there for the whole run: the driver manager keeps the first folder
// it sees), with the installed drivers named by file and data sources built from the server facts
// of scripts/test-services.sh plus a SQLite database file.
namespace zentaro::testing {

inline constexpr const char* kSqliteDsn = "ZtSqlite";
inline constexpr const char* kPostgresDsn = "ZtPostgres";
inline constexpr const char* kMariaDbDsn = "ZtMariaDb";

// The driver file under the system's ODBC folder; empty when not installed.
std::string FindOdbcDriver(const std::string& file);

class OdbcTestConfig {
public:
    // The program's configuration, written with every data source when the program starts.
    static OdbcTestConfig& Instance();

    // Rewrites odbc.ini with every data source, or empty.
    void WriteDataSources(bool any);
    const std::filesystem::path& SqliteFile() const { return sqlite_; }
    bool HasPostgres() const { return hasPostgres_; }
    bool HasMariaDb() const { return hasMariaDb_; }

private:
    OdbcTestConfig();
    ~OdbcTestConfig();

    std::filesystem::path folder_;
    std::filesystem::path sqlite_;
    bool hasPostgres_ = false;
    bool hasMariaDb_ = false;
};

// The connection values of a test server from its facts variable (ZENTARO_TEST_PG ...); a
// Firebird database is given as "host/port:path". Empty user when the variable is not set.
access::ConnectValues ServerValues(const char* variable);

}  // namespace zentaro::testing
