/*
 * Fixes the order of start-up and closing as calls on StartupSteps and ClosingWindow, holding no
 * state between calls. Each function can end early: the first tick when definitions failed to
 * load, the close check at the first refusal.
 */
#include "shell/logic/mainwindow/StartupSequence.h"

namespace zentaro {

void RunFirstTick(StartupSteps& steps, const StartupOptions& options) {
    if (steps.DefinitionLoadFailed()) {
        steps.OpenSettings();
        steps.Quit();
        return;
    }
    // An automation start shows no window until a client asks for one.
    if (!options.startedByAutomation) {
        if (options.tipOfTheDay) {
            steps.ShowTipOfTheDay();
        }
        if (options.galleryVisible) {
            steps.CreateGallery();
        }
    }
    // Stays empty when the desktop is not restored, so no file argument is taken for one already
    // open.
    std::vector<std::string> desktopFiles;
    if (options.saveDesktop) {
        desktopFiles = steps.RestoreDesktop();
    }
    steps.HandleCommandLine(desktopFiles);
    if (options.startEventEnabled) {
        steps.RunStartScripts();
    }
    steps.UpdateCommands();
}

bool RunCloseQuery(StartupSteps& steps, const std::vector<ClosingWindow*>& versionWindows,
                   const std::vector<ClosingWindow*>& designWindows, bool saveDesktop) {
    for (ClosingWindow* window : versionWindows) {
        if (!window->QueryClose()) {
            return false;
        }
    }
    steps.ProcessPendingEvents();
    // Recorded while the diagram windows are still open; a refusal further down does not undo the
    // record.
    if (saveDesktop) {
        steps.SaveDesktop();
    }
    for (ClosingWindow* window : designWindows) {
        if (!window->QueryClose()) {
            return false;
        }
    }
    // Closing waits until both groups have agreed, as CloseNow cannot be taken back.
    for (ClosingWindow* window : versionWindows) {
        window->CloseNow();
    }
    for (ClosingWindow* window : designWindows) {
        window->CloseNow();
    }
    steps.ProcessPendingEvents();
    return true;
}

}  // namespace zentaro
