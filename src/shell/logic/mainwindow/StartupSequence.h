#pragma once

#include <string>
#include <vector>

namespace zentaro {

// The steps of the main window's first timer tick and of its close check, in the order the
// sequences below call them. The main window implements them; tests record them.
class StartupSteps {
public:
    virtual ~StartupSteps() = default;

    // First tick.
    virtual bool DefinitionLoadFailed() const = 0;
    // The settings dialog, modal.
    virtual void OpenSettings() = 0;
    // Ends the application once the current event has been handled.
    virtual void Quit() = 0;
    virtual void ShowTipOfTheDay() = 0;
    virtual void CreateGallery() = 0;
    // Opens the saved desktop's files; answers their names.
    virtual std::vector<std::string> RestoreDesktop() = 0;
    // The command line, skipping a single file that the saved desktop opened already.
    virtual void HandleCommandLine(const std::vector<std::string>& desktopFiles) = 0;
    virtual void RunStartScripts() = 0;
    virtual void UpdateCommands() = 0;

    // Close check.
    virtual void ProcessPendingEvents() = 0;
    virtual void SaveDesktop() = 0;
};

// A child window as the close check sees it.
class ClosingWindow {
public:
    virtual ~ClosingWindow() = default;
    // Whether the window may close; a diagram window with a modified model asks whether to save
    // it. Asked once per close check.
    virtual bool QueryClose() = 0;
    // Closes the window without asking again.
    virtual void CloseNow() = 0;
};

struct StartupOptions {
    bool tipOfTheDay = false;     // "TipOfTheDay"
    bool galleryVisible = false;  // "GalleryVisible"
    bool startedByAutomation = false;
    bool saveDesktop = false;        // "savedesktop"
    bool startEventEnabled = false;  // "StartEventEnabled"
};

// The first tick finishes start-up. Missing definitions are checked first: the settings dialog
// opens and the application ends, before any tip or gallery window appears. Otherwise the tip of
// the day and the gallery (neither for an automation start), the saved desktop, the command line
// and the start-up scripts follow, and the commands are brought up to date.
void RunFirstTick(StartupSteps& steps, const StartupOptions& options);

// The main window's close check: the version-manager windows, then (after recording the desktop
// when "savedesktop" is on) the diagram windows, each in the order of the frame's child list, are
// asked once each; at the first refusal the check stops and answers false with every window still
// open. Only when every window agreed are they all closed, and the answer is true.
bool RunCloseQuery(StartupSteps& steps, const std::vector<ClosingWindow*>& versionWindows,
                   const std::vector<ClosingWindow*>& designWindows, bool saveDesktop);

}  // namespace zentaro
