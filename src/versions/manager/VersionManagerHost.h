#pragma once

#include <filesystem>
#include <string>

namespace zentaro {

class TListVerze;
class TProjekt;
class TVerze;

// The check-in choices in the order of the question's radio buttons' results.
enum class CheckInChoice { NewRevision = 0, CurrentRevision = 1, NewVersion = 2, DontSave = 3, Cancel = 4 };

// The check-in question as the dialog shows it.
struct CheckInQuestion {
    std::string caption;
    std::string newRevision;  // the four radio buttons' texts
    std::string currentRevision;
    std::string dontSave;
    std::string newVersion;
    bool currentRevisionEnabled = false;
    bool cancelEnabled = false;
    CheckInChoice preselected = CheckInChoice::CurrentRevision;
};

// What the version manager needs of the program's windows and of its own window: the diagram
// windows of checked-out versions (known by their models), the check-in question, the project's
// save dialog, the recent files, and the views of the tree and the details.
class VersionManagerHost {
public:
    virtual ~VersionManagerHost() = default;

    // A new diagram window on the model file, in version-manager mode and pointing at the version
    // and the list; its close query goes to VersionManager::QueryVersionClose. The window's model,
    // or nullptr when the file could not be read (the reader has said why).
    virtual TProjekt* OpenVersionWindow(const std::filesystem::path& file, TVerze& version, TListVerze& list) = 0;
    // The model's window shows the version's caption.
    virtual void SetWindowCaption(TProjekt& model, const std::string& caption) = 0;
    virtual void BringToFront(TProjekt& model) = 0;
    // Closes the model's window without a question; the close completes in the event loop.
    virtual void CloseWindow(TProjekt& model) = 0;

    // The choice; Cancel when the dialog was closed without OK.
    virtual CheckInChoice AskCheckIn(const CheckInQuestion& question) = 0;
    // A name for the project file; empty when cancelled.
    virtual std::filesystem::path ChooseProjectFile() = 0;
    virtual void AddRecentFile(const std::filesystem::path& file) = 0;

    // The manager's own window.
    virtual void SetCaption(const std::string& caption) = 0;
    // The tree was built anew (VersionManager::Tree).
    virtual void TreeChanged() = 0;
    // One node's text or pictures changed.
    virtual void NodeChanged(int32_t versionId) = 0;
    // The selection's details, the buttons' states or the selection changed.
    virtual void DetailsChanged() = 0;
};

}  // namespace zentaro
