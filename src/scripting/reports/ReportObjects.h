#pragma once

#include <filesystem>

#include "project/files/DataFolders.h"

namespace zentaro {

class RunObjectProviders;
struct GlobalSettings;

// The folder below which the HTML styles lie: the "pathstyles" setting, or when that is empty the
// "styles" folder of the program's data (the user's copy when it exists, else the shipped one).
std::filesystem::path HtmlStyleRoot(const GlobalSettings& settings, const DataFolders& data);

// Registers the report objects of script runs: "RTF" and "HTML" (its styles below HtmlStyleRoot,
// file names without a folder in the folder of "filehtml", both as the settings stand at each run).
void RegisterReportObjects(RunObjectProviders& providers, const GlobalSettings& settings, DataFolders data = {});

}  // namespace zentaro
