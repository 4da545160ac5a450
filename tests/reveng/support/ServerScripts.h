#pragma once

#include <map>
#include <string>

#include "support/ClientProgram.h"

namespace zentaro::testing {

// One fact of a server's facts; empty when absent.
std::string FactOf(const std::map<std::string, std::string>& facts, const char* key);

// Runs a script on a test server through its own command-line client (psql, mariadb, or isql-fb
// in UTF8), stopping at the first error. `facts` names the server's facts variable.
ProgramResult RunServerScript(const std::string& facts, const std::string& script);

// Runs a script through isql-fb in UTF8 as the user of the server's facts, on the database at the
// address (none: the script opens or makes its own), stopping at the first error.
ProgramResult RunFirebirdScript(const std::map<std::string, std::string>& facts, const std::string& address,
                                const std::string& script);

// A script (re)creating zt_link with one row of every class: i integer 7, b bigint 3000000000,
// n numeric(12,2) 1234.50, f double 1.5, c char(4) 'ab', v varchar 'č😀', t 300,000 times 'x'
// (a text blob on Firebird), flag true, d 2024-02-29, ts 2024-02-29 13:45:30, z NULL.
std::string EveryClassTableScript(const std::string& facts);

}  // namespace zentaro::testing
