#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/ClientProgram.h"

// The databases the server tests reach, each through its own command-line client.
namespace zentaro::testing {

class ServerClient {
public:
    virtual ~ServerClient() = default;

    // Runs a script; without stopOnError every statement is tried whatever the earlier ones did.
    virtual ProgramResult Execute(const std::string& script, bool stopOnError) = 0;
    // The values of a one-column query, one per line, trimmed.
    virtual std::vector<std::string> Query(const std::string& sql) = 0;

    // A script that (re)creates a table, dropping one of that name first.
    virtual std::string ReplaceTable(const std::string& table, const std::string& columns) const;
    // A query counting the columns of a table created by an unquoted name.
    virtual std::string CountColumns(const std::string& table) const = 0;
    // A query of the type the catalogue records for a column, table and column created by unquoted
    // names: the type's text, or the numbers that stand for it; for SQLite the column's affinity.
    virtual std::string ColumnType(const std::string& table, const std::string& column) const = 0;

    // A place of its own for throw-away tables: Enter returns the script lines that must open a
    // script run there (queries run there while it exists), ScratchTables lists the tables in it
    // (upper case), Leave removes it.
    virtual std::string EnterScratch() = 0;
    virtual std::vector<std::string> ScratchTables() = 0;
    virtual void LeaveScratch() = 0;
};

// nullptr when the variable with the server's facts is not set.
std::unique_ptr<ServerClient> MakePostgresClient();
// The same server, working in another of its databases.
std::unique_ptr<ServerClient> MakePostgresClient(const std::string& database);
std::unique_ptr<ServerClient> MakeMariaDbClient();
std::unique_ptr<ServerClient> MakeFirebirdClient();
// SQLite needs no server: a fresh database file in the given folder.
std::unique_ptr<ServerClient> MakeSqliteClient(const std::string& folder);

}  // namespace zentaro::testing
