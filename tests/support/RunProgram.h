#pragma once

#include <map>
#include <string>
#include <vector>

// Runs an outside program for a test: started with an argument list (never through a shell), the
// input on standard input, both output streams collected together.
namespace zentaro::testing {

struct ProgramResult {
    int exitCode = -1;   // -1 when the program could not be started or did not exit normally
    std::string output;  // standard output and standard error, interleaved
};

// argv[0] is looked up on PATH. extraEnv is added to (or replaces entries of) the environment.
// The program runs in a process group of its own; what is left of the group when the program has
// ended is killed.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& input,
                         const std::map<std::string, std::string>& extraEnv = {});

// Whether an executable of that name is on PATH.
bool ProgramOnPath(const std::string& name);

}  // namespace zentaro::testing
