/*
 * Finds the diagram window that a script's image export draws with and binds a new exporter to
 * that window's export target, the script base folder and the log.
 */
#include "shell/design/ImageExportObject.h"

#include "diagram/export/TExportGraph.h"
#include "scripting/host/ScriptPaths.h"
#include "shell/design/DesignWindow.h"

namespace zentaro {

std::unique_ptr<TExportGraph> MakeImageExport(const std::vector<IDesignWindow*>& windows, IDesignWindow* active,
                                              const TProjekt* model, const GlobalSettings& settings,
                                              const std::function<void(const std::string& line)>& log) {
    // With a model given, the active window is no fallback: if no window holds that very object,
    // compared by address, chosen stays null.
    IDesignWindow* chosen = model == nullptr ? active : nullptr;
    for (IDesignWindow* window : windows) {
        if (model != nullptr && &window->Project() == model) {
            chosen = window;
        }
    }
    auto* design = dynamic_cast<DesignWindow*>(chosen);
    if (design == nullptr) {
        return nullptr;
    }
    auto exporter = std::make_unique<TExportGraph>(design->ImageExportTarget(), ScriptBaseFolder(settings));
    exporter->OnLog = log;
    return exporter;
}

}  // namespace zentaro
