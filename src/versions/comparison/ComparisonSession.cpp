#include "versions/comparison/ComparisonSession.h"

#include <exception>
#include <system_error>

#include "model/common/Services.h"
#include "model/common/Text.h"
#include "project/global/GlobalContext.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"
#include "versions/list/TListVerze.h"

namespace zentaro {

namespace {

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error);
}

}  // namespace

std::unique_ptr<TProjekt> LoadComparisonModel(GlobalContext& global, const std::filesystem::path& file) {
    auto model = std::make_unique<TProjekt>(global);
    model->LockEnabled = false;
    if (!LoadModelFile(*model, file)) {
        return nullptr;
    }
    return model;
}

ComparisonSession::ComparisonSession(GlobalContext& global, TProjekt& newModel, TVerze* version, TListVerze* list)
    : global_(global), newModel_(newModel), version_(version), list_(list), changes_(global.GetPrompt()) {
    changes_.NewModel = &newModel_;
    if (!VersionMode()) {
        changes_.CompareMode = TProjZmeny::kByName;
        // Which model is the new one: the window's, named by its file.
        newVersionText_ = newModel_.FileName.filename().string();
        return;
    }
    changes_.CompareMode = TProjZmeny::kByGuid;
    newVersionText_ = version_->VERFULL;
    for (const TVerze* v : list_->Items()) {
        if (v == version_) {
            continue;
        }
        std::string text = v->IsCheckedOut ? "Akt " : "";
        text += TrimBlanks(v->NAME).empty() ? v->VERFULL : Format("%s - %s", v->VERFULL.c_str(), v->NAME.c_str());
        VersionRelation relation = VersionRelation::Other;
        switch (list_->Relation(v->ID, version_->ID)) {
            case 0:
                relation = VersionRelation::Ancestor;
                break;
            case 1:
                relation = VersionRelation::Descendant;
                break;
            default:
                break;
        }
        versions_.push_back({v->ID, std::move(text), relation});
    }
}

ComparisonSession::~ComparisonSession() {
    // The pairs refer to the old model weakly; they go first all the same.
    changes_.Clear();
}

std::string ComparisonSession::Caption() const {
    return VersionMode() ? Format("Version %s", version_->VERFULL.c_str()) : std::string("Version comparison");
}

bool ComparisonSession::Load(const std::filesystem::path& file) {
    std::unique_ptr<TProjekt> loaded = LoadComparisonModel(global_, file);
    if (loaded == nullptr) {
        return false;
    }
    changes_.Clear();
    changes_.OldModel = loaded.get();
    oldModel_ = std::move(loaded);
    return true;
}

void ComparisonSession::Compare() {
    if (oldModel_ != nullptr) {
        changes_.CompareProjects();
    }
    tree_ = oldModel_ != nullptr ? BuildComparisonTree(changes_) : std::vector<CompareNode>();
}

bool ComparisonSession::OpenAndCompare(const std::filesystem::path& file) {
    if (!Load(file)) {
        return false;
    }
    chosenVersion_ = 0;
    oldVersionText_ = file.filename().string();
    Compare();
    if (!VersionMode() && !newModel_.IsModified() && SameFile(file, newModel_.FileName)) {
        global_.GetPrompt().Ask(Format("%s is the file of the model it is compared with (the active window's), which "
                                       "holds no changes since it was saved: the two are the same. To compare "
                                       "another model with this file, open the comparison from its window.",
                                       oldVersionText_.c_str()),
                                PromptIcon::Information, PromptButtons::Ok);
    }
    return true;
}

bool ComparisonSession::CompareWithVersion(int32_t versionId) {
    const TVerze* version = list_ != nullptr ? list_->FindById(versionId) : nullptr;
    if (version == nullptr) {
        return false;
    }
    std::filesystem::path file;
    try {
        file = list_->VersionFilePath(*version);
    } catch (const std::exception& e) {
        global_.GetPrompt().ShowError(e.what());
        return false;
    }
    if (!Load(file)) {
        return false;
    }
    chosenVersion_ = versionId;
    oldVersionText_ = version->VERFULL;
    Compare();
    return true;
}

void ComparisonSession::SetMode(uint8_t mode) {
    changes_.CompareMode = mode;
    if (VersionMode() && chosenVersion_ != 0) {
        if (!CompareWithVersion(chosenVersion_)) {
            Compare();
        }
        return;
    }
    Compare();
}

}  // namespace zentaro
