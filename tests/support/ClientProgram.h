#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/RunProgram.h"

// What the server tests need around the database servers' own command-line clients (run with
// RunProgram).
namespace zentaro::testing {

// "key=value key=value ..." as the test-service script writes it (a value may be single-quoted).
std::map<std::string, std::string> ParseFacts(const std::string& text);

// The facts in the environment variable; empty when it is not set.
std::map<std::string, std::string> FactsFromEnvironment(const char* variable);

// The non-empty output lines, trimmed.
std::vector<std::string> OutputLines(const std::string& output);

// The psql program the PostgreSQL facts name, else the one on the path.
std::string PsqlProgram(const std::map<std::string, std::string>& facts);

// Makes a new Firebird database at the file (a path on the server's own machine) as a copy of the
// empty one the Firebird facts name for the character set ("utf8" or "none"); false, with nothing
// made, when they name none, or it cannot be copied there (the file exists).
bool CopyEmptyFirebirdDatabase(const std::map<std::string, std::string>& facts, const std::string& characterSet,
                               const std::string& file);

}  // namespace zentaro::testing
