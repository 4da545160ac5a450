#pragma once

namespace zentaro {

class RunObjectProviders;
struct GlobalSettings;

// Registers the report objects of script runs: "RTF" and "HTML" (its styles below "pathstyles",
// file names without a folder in the folder of "filehtml", both as the settings stand at each run).
void RegisterReportObjects(RunObjectProviders& providers, const GlobalSettings& settings);

}  // namespace zentaro
