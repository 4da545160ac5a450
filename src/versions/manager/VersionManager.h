#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/common/Text.h"
#include "versions/list/TListVerze.h"
#include "versions/manager/VersionManagerHost.h"
#include "versions/manager/VersionTree.h"

namespace zentaro {

class GlobalContext;
class UiPrompt;
struct GlobalSettings;

// The version manager's decisions: its project (the list of versions and the project file), the
// tree of versions, the details of the selected version and their edits, check-out and check-in
// of versions in diagram windows, and its own close. Windows and dialogs are reached through the
// host; the user is told through the program's prompt.
//
// A check-in writes the model first, as the version it is to become; only when that succeeded
// does a new version stay in the list and the list get saved. A check-in that could not write
// leaves the version checked out and modified with its window open, and the project file and
// every version file as they were.
class VersionManager {
public:
    // The settings are read at every check-in (the settings dialog may change them meanwhile).
    VersionManager(GlobalContext& global, const GlobalSettings& settings, VersionManagerHost& host);
    ~VersionManager();
    VersionManager(const VersionManager&) = delete;
    VersionManager& operator=(const VersionManager&) = delete;

    TListVerze& Versions() { return list_; }
    const TListVerze& Versions() const { return list_; }

    // Opening an existing project file. Any failure shows the error box (Cancel) and answers
    // false; the caller drops the window. Links the file gets wrong are shown as one warning.
    bool OpenProject(const std::filesystem::path& file);
    // A new project at that file whose first version is a copy of the model: written beside the
    // project file (the model keeps its modified flag, backup setting, title-block dates and its own
    // file), opened in
    // a version window and numbered from the start number (0 or 1); the project file is saved.
    // False when the copy could not be written or opened (the user was told).
    bool CreateProject(TProjekt& model, const std::filesystem::path& projectFile, int32_t startNumber);

    // The version in a new window. A version checked out already gives "Already active form"; a
    // version file that is missing, damaged or whose name is refused is reported and the version
    // stays checked in.
    bool CheckOut(TVerze& version);
    // The check-in of a version; cancelEnabled offers Cancel in the question. Answers whether it
    // finished (saved as chosen, or nothing to save); the window is left open.
    bool CheckIn(TVerze& version, bool cancelEnabled);
    // "In": the check-in with Cancel, then the version's window closed without a question.
    bool CheckInAndClose(TVerze& version);
    // The close query of a checked-out version's window: its check-in, with Cancel; false keeps
    // the window open.
    bool QueryVersionClose(TProjekt& model);

    // Saving the project: a name is asked when the list has none (false when cancelled); the
    // collapse states are stored, the list saved when changed, the file put into the recent
    // files and the caption set. False after an error, which was shown.
    bool SaveProject();
    // The same without asking for a name.
    bool StoreProject();

    // The tree.
    const std::vector<VersionNode>& Tree() const { return tree_; }
    VersionSortMode SortMode() const { return sortMode_; }
    void SetSortMode(VersionSortMode mode);
    bool NewVersionNewBranch() const { return newVersionNewBranch_; }
    void SetNewVersionNewBranch(bool on);
    // Only in sort mode 2.
    bool NewBranchEnabled() const { return sortMode_ == VersionSortMode::ByVersion; }
    bool CollapseEnabled() const { return collapseEnabled_; }
    // Disabling collapsing expands every node.
    void SetCollapseEnabled(bool on);
    bool OpenOnDoubleClick() const { return openOnDoubleClick_; }
    void SetOpenOnDoubleClick(bool on) { openOnDoubleClick_ = on; }
    // A node expanded or collapsed; a collapse is refused (false) while collapsing is disabled.
    bool SetExpanded(int32_t versionId, bool expanded);
    // Each version's TREENODECOLLAPSED from its node.
    void StoreCollapseStates();
    void BuildTree();

    // Selection and details.
    void Select(int32_t versionId);
    TVerze* Current() const;
    // A checked-out version comes to the front; another is checked out when "Open on double
    // click" is on.
    void DoubleClick(int32_t versionId);
    bool OutEnabled() const;
    bool InEnabled() const;
    bool ApplyEnabled() const { return applyEnabled_; }
    struct Details {
        std::string version;
        std::string created;
        std::string modified;
        std::string name;
        std::string fileName;
        StringList notes;
    };
    const Details& ShownDetails() const { return details_; }
    // Edits of the name and the notes: the list is changed and "Apply" enabled.
    void EditName(const std::string& name);
    void EditNotes(const StringList& notes);
    // Edits into the current version; a checked-out version's window gets the new caption.
    void ApplyDetails();
    // "Apply": the edits applied, the details shown anew.
    void Apply();

    // The manager's close query: unsaved changes ask "Close version manager ?" (Yes stores the
    // project; No and Cancel keep the manager), then every checked-out version is checked in and
    // its window closed. A check-in that does not finish keeps the manager open.
    bool QueryClose();
    bool CloseConfirmed() const { return closeConfirmed_; }

private:
    bool SaveNewVersion(TVerze& version, bool newLine);
    bool SaveCurrentRevision(TVerze& version);
    // The list into its file; false after an error, which was shown.
    bool TrySaveList();
    // The version's file; none after a refused name, which was shown.
    std::optional<std::filesystem::path> FileOf(const TVerze& version);
    CheckInChoice AskChoice(TVerze& version, bool cancelEnabled);
    void Hook(TVerze& version, TProjekt& model);
    void ShowDetails();
    void RefreshNode(const TVerze& version);
    bool CheckInAll();
    UiPrompt& Prompt() const;

    GlobalContext& global_;
    const GlobalSettings& settings_;
    VersionManagerHost& host_;
    TListVerze list_;
    std::vector<VersionNode> tree_;
    int32_t currentId_ = 0;
    Details details_;
    VersionSortMode sortMode_ = VersionSortMode::ChronoAsc;
    bool newVersionNewBranch_ = true;
    bool collapseEnabled_ = false;
    bool openOnDoubleClick_ = false;
    bool applyEnabled_ = false;
    bool saveAfterCheckIn_ = false;
    bool inCheckIn_ = false;
    bool closeConfirmed_ = false;
};

// The check-in question for a version of the list.
CheckInQuestion MakeCheckInQuestion(const TListVerze& list, const TVerze& version, int32_t saveType,
                                    bool cancelEnabled);

}  // namespace zentaro
