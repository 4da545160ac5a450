#pragma once

#include <QString>
#include <filesystem>

#include "project/files/DataFolders.h"

namespace zentaro {

// The folder of the shipped data files: the installed data folder (share/zentaro) of an installed
// program, else the data folder of the source tree the program was built from.
std::filesystem::path ShippedDataFolder();
// Where the program's own files (help, tips, pictures) are found: the shipped folder, and the
// user's data folder of the environment (as the program's settings place it), whose copies win.
DataFolders ProgramDataFolders();
// A shipped file (the user's copy wins) as a local path; empty when neither exists.
QString DataFilePath(const std::string& relativePath);

}  // namespace zentaro
