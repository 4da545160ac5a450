#pragma once

#include <filesystem>

// The checkout the tests read shipped data and golden files from.
namespace zentaro::testing {

// ZENTARO_SOURCE_DIR when it is set, else the folder the tests were built from; empty when that
// folder holds no data/Zentaro.TS2, and then every test of the program is skipped with a message
// naming the variable (SourceFolderCheck, linked into every test program).
const std::filesystem::path& SourceFolder();
// What SourceFolder looked at, for that message.
std::filesystem::path BuiltSourceFolder();
const char* GivenSourceFolder();

}  // namespace zentaro::testing
