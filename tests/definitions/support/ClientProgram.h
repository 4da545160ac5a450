#pragma once

#include <map>
#include <string>
#include <vector>

// Runs the database servers' own command-line clients for the server tests: started with an
// argument list (never through a shell), the script on standard input, both output streams
// collected together.
namespace zentaro::testing {

struct ProgramResult {
    int exitCode = -1;   // -1 when the program could not be started or did not exit normally
    std::string output;  // standard output and standard error, interleaved
};

// argv[0] is looked up on PATH. extraEnv is added to (or replaces entries of) the environment.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& input,
                         const std::map<std::string, std::string>& extraEnv = {});

// "key=value key=value ..." as the test-service script writes it (a value may be single-quoted).
std::map<std::string, std::string> ParseFacts(const std::string& text);

// The facts in the environment variable; empty when it is not set.
std::map<std::string, std::string> FactsFromEnvironment(const char* variable);

// The non-empty output lines, trimmed.
std::vector<std::string> OutputLines(const std::string& output);

}  // namespace zentaro::testing
