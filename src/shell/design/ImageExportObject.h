#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zentaro {

class IDesignWindow;
class TExportGraph;
class TProjekt;
struct GlobalSettings;

// The "ExportImage" object of a script run: bound to the diagram window of the model, or to the
// active one when the run has no model; nullptr when there is no such window. Relative file names
// point where the scripts' other files do; its messages go to log, when one is given.
std::unique_ptr<TExportGraph> MakeImageExport(const std::vector<IDesignWindow*>& windows, IDesignWindow* active,
                                              const TProjekt* model, const GlobalSettings& settings,
                                              const std::function<void(const std::string& line)>& log = {});

}  // namespace zentaro
