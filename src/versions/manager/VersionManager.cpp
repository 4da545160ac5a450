#include "versions/manager/VersionManager.h"

#include <exception>
#include <optional>
#include <system_error>

#include "project/global/GlobalContext.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/GlobalSettings.h"

namespace zentaro {

namespace {

// The title-block fields a check-in writes into the model, to be put back when it fails.
struct VersionStamp {
    explicit VersionStamp(const TProjekt& model)
        : created(model.TitleBlock.CREATED), modified(model.TitleBlock.MODIFIED), version(model.TitleBlock.VERSION) {}
    void Restore(TProjekt& model) const {
        model.TitleBlock.CREATED = created;
        model.TitleBlock.MODIFIED = modified;
        model.TitleBlock.VERSION = version;
    }
    double created;
    double modified;
    std::string version;
};

TVerze* VersionOf(const TProjekt& model) {
    return dynamic_cast<TVerze*>(model.Version.Get());
}

}  // namespace

CheckInQuestion MakeCheckInQuestion(const TListVerze& list, const TVerze& version, int32_t saveType,
                                    bool cancelEnabled) {
    const bool leaf = list.IsLeaf(version.ID);
    CheckInQuestion q;
    q.caption = Format("%s %s", version.GetCaption().c_str(), list.FileName.string().c_str());
    q.newRevision = Format("Save into a new revision %s", "");
    q.currentRevision = Format("Save into current revision %s", version.GetCaption().c_str());
    q.dontSave = "Don't save";
    q.newVersion = Format("Save into new version %s", Format("%d.0", list.MaxNewVersionNumber() + 1).c_str());
    q.currentRevisionEnabled = leaf;
    q.cancelEnabled = cancelEnabled;
    if (!leaf || saveType == 1) {
        q.preselected = CheckInChoice::NewRevision;
    } else {
        q.preselected = CheckInChoice::CurrentRevision;
    }
    return q;
}

VersionManager::VersionManager(GlobalContext& global, const GlobalSettings& settings, VersionManagerHost& host)
    : global_(global), settings_(settings), host_(host), list_(global) {}

VersionManager::~VersionManager() = default;

UiPrompt& VersionManager::Prompt() const {
    return global_.GetPrompt();
}

// Projects.

bool VersionManager::OpenProject(const std::filesystem::path& file) {
    list_.Clear();
    tree_.clear();
    StringList warnings;
    try {
        list_.FileName = file;
        warnings = list_.LoadFromFile(file);
    } catch (const std::exception& e) {
        Prompt().Ask(e.what(), PromptIcon::Error, PromptButtons::Cancel);
        return false;
    }
    host_.SetCaption(file.string());
    BuildTree();
    if (!warnings.empty()) {
        Prompt().Ask(JoinLines(warnings), PromptIcon::Warning, PromptButtons::Ok);
    }
    return true;
}

bool VersionManager::CreateProject(TProjekt& model, const std::filesystem::path& projectFile, int32_t startNumber) {
    list_.Clear();
    tree_.clear();
    list_.FileName = projectFile;
    const std::string name = list_.NewVersionFileName();
    const std::filesystem::path file = list_.GetDirectory() / name;

    // A copy: the model's own file is not written, so its edits still need saving there, and the
    // open model keeps the date of that file (the copy carries the date it was written).
    const bool modified = model.IsModified();
    const bool backup = model.BackupOnSave;
    const VersionStamp stamp(model);
    model.BackupOnSave = false;
    const bool written = SaveModelToFile(model, file);
    model.BackupOnSave = backup;
    stamp.Restore(model);
    model.SetModified(modified);
    if (!written) {
        return false;
    }

    TVerze& version = *list_.AddNew();
    version.FILENAME = name;
    TProjekt* opened = host_.OpenVersionWindow(file, version, list_);
    if (opened == nullptr) {
        list_.Clear();
        return false;
    }
    opened->BackupOnSave = false;
    version.CREATED = opened->TitleBlock.CREATED;
    version.MODIFIED = opened->TitleBlock.MODIFIED;
    list_.AssignNumber(version, true, startNumber);
    Hook(version, *opened);
    version.IsCheckedOut = true;
    BuildTree();
    host_.SetWindowCaption(*opened, version.GetCaption());
    list_.Changed = true;
    StoreProject();
    return true;
}

bool VersionManager::SaveProject() {
    if (list_.FileName.empty()) {
        const std::filesystem::path file = host_.ChooseProjectFile();
        if (file.empty()) {
            return false;
        }
        list_.FileName = file;
    }
    return StoreProject();
}

bool VersionManager::StoreProject() {
    StoreCollapseStates();
    if (!TrySaveList()) {
        return false;
    }
    host_.AddRecentFile(list_.FileName);
    host_.SetCaption(list_.FileName.string());
    return true;
}

bool VersionManager::TrySaveList() {
    try {
        list_.SaveIfChanged();
        return true;
    } catch (const std::exception& e) {
        Prompt().ShowError(e.what());
        return false;
    }
}

// Check-out and check-in.

void VersionManager::Hook(TVerze& version, TProjekt& model) {
    model.Version = version.GetDispatch();
    version.Hook(model);
    version.OnModified = [this](TVerze& v) {
        list_.Changed = true;
        v.IsModified = true;
        RefreshNode(v);
    };
    version.OnClosed = [this](TVerze& v) {
        RefreshNode(v);
        if (v.ID == currentId_) {
            ShowDetails();
        }
    };
}

std::optional<std::filesystem::path> VersionManager::FileOf(const TVerze& version) {
    try {
        return list_.VersionFilePath(version);
    } catch (const std::exception& e) {
        Prompt().ShowError(e.what());
        return std::nullopt;
    }
}

bool VersionManager::CheckOut(TVerze& version) {
    if (version.IsCheckedOut) {
        Prompt().Ask("Already active form", PromptIcon::Warning, PromptButtons::Ok);
        return false;
    }
    const std::optional<std::filesystem::path> file = FileOf(version);
    if (!file) {
        return false;
    }
    TProjekt* model = host_.OpenVersionWindow(*file, version, list_);
    if (model == nullptr) {
        return false;
    }
    model->BackupOnSave = false;
    version.CREATED = model->TitleBlock.CREATED;
    version.MODIFIED = model->TitleBlock.MODIFIED;
    Hook(version, *model);
    version.IsCheckedOut = true;
    RefreshNode(version);
    ShowDetails();
    return true;
}

CheckInChoice VersionManager::AskChoice(TVerze& version, bool cancelEnabled) {
    const bool ask = settings_.VCSAskSaveType || settings_.VCSSAVETYPE == 0;
    if (!ask) {
        return settings_.VCSSAVETYPE == 0 ? CheckInChoice::CurrentRevision : CheckInChoice::NewRevision;
    }
    return host_.AskCheckIn(MakeCheckInQuestion(list_, version, settings_.VCSSAVETYPE, cancelEnabled));
}

bool VersionManager::CheckIn(TVerze& version, bool cancelEnabled) {
    if (version.IsModified) {
        list_.Changed = true;
        switch (AskChoice(version, cancelEnabled)) {
            case CheckInChoice::NewRevision:
                if (!SaveNewVersion(version, false)) {
                    return false;
                }
                break;
            case CheckInChoice::NewVersion:
                if (!SaveNewVersion(version, true)) {
                    return false;
                }
                break;
            case CheckInChoice::CurrentRevision:
                if (!SaveCurrentRevision(version)) {
                    return false;
                }
                break;
            case CheckInChoice::DontSave:
                if (saveAfterCheckIn_) {
                    TrySaveList();
                }
                break;
            case CheckInChoice::Cancel:
                return false;
        }
    }
    version.IsModified = false;
    version.IsCheckedOut = false;
    RefreshNode(version);
    ShowDetails();
    return true;
}

bool VersionManager::SaveNewVersion(TVerze& version, bool newLine) {
    TProjekt* model = version.GetModel();
    if (model == nullptr) {
        return false;
    }
    const VersionStamp stamp(*model);
    TVerze& added = *list_.AddNew();
    const auto dropAdded = [&] {
        stamp.Restore(*model);
        model->Version = version.GetDispatch();
        list_.DeleteAndFree(list_.IndexOfId(added.ID));
    };
    added.IDPARENT = version.ID;
    added.Model = model->GetDispatch();
    added.CREATED = added.MODIFIED = global_.GetClock().Now();
    std::filesystem::path file;
    try {
        added.FILENAME = list_.NewVersionFileName();
        file = list_.VersionFilePath(added);
    } catch (const std::exception& e) {
        dropAdded();
        Prompt().ShowError(e.what());
        return false;
    }
    model->Version = added.GetDispatch();
    model->TitleBlock.CREATED = added.CREATED;
    model->TitleBlock.MODIFIED = added.MODIFIED;
    list_.AssignNumber(added, newLine, 1);
    model->TitleBlock.VERSION = added.VERFULL;
    if (!SaveModelToFile(*model, file)) {
        dropAdded();
        return false;
    }
    saveAfterCheckIn_ = true;
    if (!TrySaveList()) {
        // The project file does not know the new file: it goes again, the edits stay unsaved.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        dropAdded();
        model->SetModified(true);
        return false;
    }
    version.Unhook();
    Hook(added, *model);
    BuildTree();
    Select(added.ID);
    return true;
}

bool VersionManager::SaveCurrentRevision(TVerze& version) {
    TProjekt* model = version.GetModel();
    if (model == nullptr) {
        return false;
    }
    const std::optional<std::filesystem::path> file = FileOf(version);
    if (!file) {
        return false;
    }
    const VersionStamp stamp(*model);
    const double modified = version.MODIFIED;
    version.MODIFIED = global_.GetClock().Now();
    model->TitleBlock.CREATED = version.CREATED;
    model->TitleBlock.MODIFIED = version.MODIFIED;
    model->TitleBlock.VERSION = version.VERFULL;
    if (!SaveModelToFile(*model, *file)) {
        version.MODIFIED = modified;
        stamp.Restore(*model);
        return false;
    }
    saveAfterCheckIn_ = true;
    if (!TrySaveList()) {
        model->SetModified(true);
        return false;
    }
    return true;
}

bool VersionManager::CheckInAndClose(TVerze& version) {
    inCheckIn_ = true;
    const bool finished = CheckIn(version, !closeConfirmed_);
    if (finished) {
        if (TProjekt* model = version.GetModel()) {
            if (TVerze* shown = VersionOf(*model)) {
                shown->Unhook();
            }
            version.Unhook();
            host_.CloseWindow(*model);
        }
    }
    inCheckIn_ = false;
    return finished;
}

bool VersionManager::QueryVersionClose(TProjekt& model) {
    TVerze* version = VersionOf(model);
    if (inCheckIn_ || version == nullptr || !version->IsCheckedOut || list_.FindById(version->ID) != version) {
        return true;
    }
    // The window's close may still be refused: Cancel keeps it open, checked out.
    return CheckIn(*version, true);
}

// The tree.

void VersionManager::BuildTree() {
    tree_ = BuildVersionTree(list_, sortMode_, newVersionNewBranch_, collapseEnabled_);
    currentId_ = 0;
    applyEnabled_ = false;
    details_ = {};
    host_.TreeChanged();
    host_.DetailsChanged();
}

void VersionManager::SetSortMode(VersionSortMode mode) {
    StoreCollapseStates();
    sortMode_ = mode;
    BuildTree();
}

void VersionManager::SetNewVersionNewBranch(bool on) {
    StoreCollapseStates();
    newVersionNewBranch_ = on;
    BuildTree();
}

void VersionManager::SetCollapseEnabled(bool on) {
    collapseEnabled_ = on;
    if (!on) {
        ForEachNode(tree_, [](VersionNode& node) { node.expanded = true; });
        host_.TreeChanged();
    }
}

bool VersionManager::SetExpanded(int32_t versionId, bool expanded) {
    if (!expanded && !collapseEnabled_) {
        return false;
    }
    if (VersionNode* node = FindNode(tree_, versionId)) {
        node->expanded = expanded;
    }
    return true;
}

void VersionManager::StoreCollapseStates() {
    ForEachNode(tree_, [this](VersionNode& node) {
        if (TVerze* version = list_.FindById(node.versionId)) {
            version->TREENODECOLLAPSED = !node.expanded;
        }
    });
}

void VersionManager::RefreshNode(const TVerze& version) {
    if (VersionNode* node = FindNode(tree_, version.ID)) {
        SetNodeLook(*node, version);
        host_.NodeChanged(version.ID);
    }
}

// Selection and details.

TVerze* VersionManager::Current() const {
    return currentId_ != 0 ? list_.FindById(currentId_) : nullptr;
}

void VersionManager::Select(int32_t versionId) {
    if (applyEnabled_) {
        ApplyDetails();
    }
    currentId_ = list_.FindById(versionId) != nullptr ? versionId : 0;
    ShowDetails();
}

void VersionManager::ShowDetails() {
    details_ = {};
    applyEnabled_ = false;
    if (const TVerze* v = Current()) {
        const DateFormatter& dates = global_.GetDateFormatter();
        const auto dateTime = [&dates](double date) { return dates.ShortDate(date) + " " + dates.LongTime(date); };
        details_ = {v->VERFULL, dateTime(v->CREATED), dateTime(v->MODIFIED), v->NAME, v->FILENAME, v->DESCR};
    }
    host_.DetailsChanged();
}

void VersionManager::DoubleClick(int32_t versionId) {
    TVerze* version = list_.FindById(versionId);
    if (version == nullptr) {
        return;
    }
    if (version->IsCheckedOut) {
        if (TProjekt* model = version->GetModel()) {
            host_.BringToFront(*model);
        }
    } else if (openOnDoubleClick_) {
        CheckOut(*version);
    }
}

bool VersionManager::OutEnabled() const {
    const TVerze* v = Current();
    return v != nullptr && !v->IsCheckedOut;
}

bool VersionManager::InEnabled() const {
    const TVerze* v = Current();
    return v != nullptr && v->IsCheckedOut;
}

void VersionManager::EditName(const std::string& name) {
    if (Current() == nullptr) {
        return;
    }
    details_.name = name;
    list_.Changed = list_.DetailsEdited = applyEnabled_ = true;
    host_.DetailsChanged();
}

void VersionManager::EditNotes(const StringList& notes) {
    if (Current() == nullptr) {
        return;
    }
    details_.notes = notes;
    list_.Changed = list_.DetailsEdited = applyEnabled_ = true;
    host_.DetailsChanged();
}

void VersionManager::ApplyDetails() {
    TVerze* v = Current();
    if (v == nullptr) {
        return;
    }
    v->NAME = details_.name;
    v->DESCR = details_.notes;
    applyEnabled_ = false;
    RefreshNode(*v);
    if (TProjekt* model = v->IsCheckedOut ? v->GetModel() : nullptr) {
        host_.SetWindowCaption(*model, v->GetCaption());
    }
}

void VersionManager::Apply() {
    ApplyDetails();
    ShowDetails();
}

// Closing.

bool VersionManager::QueryClose() {
    if (closeConfirmed_) {
        return true;
    }
    if (list_.AnyModified() || list_.DetailsEdited) {
        if (Prompt().Ask("Close version manager ?\r" + list_.FileName.string(), PromptIcon::Information,
                         PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
            return false;
        }
        ApplyDetails();
        if (!StoreProject()) {
            return false;
        }
    }
    closeConfirmed_ = true;
    if (!CheckInAll()) {
        closeConfirmed_ = false;
        return false;
    }
    return true;
}

bool VersionManager::CheckInAll() {
    std::vector<TVerze*> versions;
    for (TVerze* version : list_.Items()) {
        versions.push_back(version);
    }
    for (TVerze* version : versions) {
        if (version->IsCheckedOut && !CheckInAndClose(*version)) {
            return false;
        }
    }
    list_.SetAllModified(false);
    return true;
}

}  // namespace zentaro
