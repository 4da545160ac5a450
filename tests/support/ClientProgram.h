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

}  // namespace zentaro::testing
