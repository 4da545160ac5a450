#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/RunProgram.h"

// Reads documents back with LibreOffice's headless converter, an independent reader of what the
// program writes.
namespace zentaro::testing {

bool OfficeAvailable();

// Converts every file in one soffice call, with a profile of its own under outDir (so parallel
// tests do not share one), into outDir. filter is soffice's --convert-to argument, for example
// "txt:Text (encoded):UTF8" or "html".
ProgramResult ConvertWithOffice(const std::vector<std::filesystem::path>& files, const std::string& filter,
                                const std::filesystem::path& outDir);

}  // namespace zentaro::testing
