/*
 * Holds working copies of the model's submodels and placements, lets them be added to, deleted
 * from and edited, and swaps them into the model in Commit. A submodel editor reads its placements
 * through Of and returns them through Replace, so its result lands in items_ and not in the model.
 * Ok only checks the names and sets accepted_; Commit has to be called separately afterwards.
 */
#include "editors/logic/submodels/SubmodelListLogic.h"

#include "model/base/StoredForm.h"
#include "model/common/Services.h"
#include "model/common/Text.h"
#include "model/objects/TSubmodel.h"
#include "model/objects/Tsubmod_item.h"
#include "project/projekt/TProjekt.h"
#include "shell/logic/forms/FormHelpers.h"

namespace zentaro {

namespace {

template <class T, class TList>
std::vector<std::unique_ptr<T>> CopiesOf(TProjekt& project, const TList& list) {
    std::vector<std::unique_ptr<T>> copies;
    for (const T* item : list.Items()) {
        // The list itself creates the object, so the cast holds only while T is the type that list
        // makes.
        auto copy = std::unique_ptr<T>(static_cast<T*>(list.CreateItem(&project).release()));
        copy->Assign(*item);
        copies.push_back(std::move(copy));
    }
    return copies;
}

}  // namespace

SubmodelListLogic::SubmodelListLogic(TProjekt& project, bool confirmDiscard)
    : project_(project),
      confirmDiscard_(confirmDiscard),
      submodels_(CopiesOf<TSubmodel>(project, project.Submodels)),
      items_(CopiesOf<Tsubmod_item>(project, project.SubmodelItems)) {}

SubmodelListLogic::~SubmodelListLogic() = default;

std::unique_ptr<TSubmodel> SubmodelListLogic::NewSubmodel() const {
    return project_.NewSubmodel();
}

void SubmodelListLogic::Add(std::unique_ptr<TSubmodel> submodel) {
    submodels_.push_back(std::move(submodel));
    changed_ = true;
}

bool SubmodelListLogic::Delete(size_t index) {
    if (index >= submodels_.size()) {
        return false;
    }
    const TSubmodel& submodel = *submodels_[index];
    UiPrompt& prompt = project_.GetPrompt();
    if (submodel.IsMainModel()) {
        prompt.Ask("Main view cannot be deleted.", PromptIcon::Warning, PromptButtons::Cancel);
        return false;
    }
    if (prompt.Ask(Format("Delete subview %s", submodel.NAME.c_str()), PromptIcon::Warning, PromptButtons::YesNo) !=
        PromptAnswer::Yes) {
        return false;
    }
    const int32_t id = submodel.ID;
    // Matched by SUBMODELID, so the remaining placements keep their order and none is left
    // pointing to the deleted submodel.
    std::erase_if(items_, [id](const std::unique_ptr<Tsubmod_item>& item) { return item->SUBMODELID == id; });
    submodels_.erase(submodels_.begin() + static_cast<std::ptrdiff_t>(index));
    changed_ = true;
    return true;
}

bool SubmodelListLogic::Ok() {
    for (size_t i = 0; i < submodels_.size(); ++i) {
        // Starting at i + 1 compares each pair once and no name with itself: three submodels give
        // the pairs 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < submodels_.size(); ++j) {
            if (SameTextTrim(submodels_[i]->NAME, submodels_[j]->NAME)) {
                project_.GetPrompt().ShowError("Duplicate names occure in the list of submodels.");
                return false;
            }
        }
    }
    accepted_ = true;
    return true;
}

// Compares saved text and ignores changed_, so an edit that was undone does not count. Ask before
// Commit, which empties both working vectors.
bool SubmodelListLogic::HasChanges() const {
    std::string submodels;
    for (const TSubmodel* submodel : project_.Submodels.Items()) {
        submodels += StoredForm(*submodel);
    }
    std::string items;
    for (const Tsubmod_item* item : project_.SubmodelItems.Items()) {
        items += StoredForm(*item);
    }
    return StoredForm(submodels_) != submodels || StoredForm(items_) != items;
}

void SubmodelListLogic::Commit() {
    project_.Submodels.Clear();
    for (std::unique_ptr<TSubmodel>& submodel : submodels_) {
        // release gives up ownership to the model's list and leaves a null pointer behind, which
        // is why both vectors are cleared below.
        project_.Submodels.Add(submodel.release());
    }
    project_.SubmodelItems.Clear();
    for (std::unique_ptr<Tsubmod_item>& item : items_) {
        project_.SubmodelItems.Add(item.release());
    }
    submodels_.clear();
    items_.clear();
    project_.SetModified(true);
}

bool SubmodelListLogic::MayClose() {
    // The question comes last, so it is asked only when the list is not accepted, confirmation is
    // on and something changed.
    return accepted_ || !confirmDiscard_ || !changed_ || ConfirmDiscard(project_.GetPrompt());
}

// The pointers are borrowed from items_; a Replace or Delete for the same submodel destroys what
// they point to.
std::vector<const Tsubmod_item*> SubmodelListLogic::Of(int32_t submodelId) const {
    std::vector<const Tsubmod_item*> items;
    for (const auto& item : items_) {
        if (item->SUBMODELID == submodelId) {
            items.push_back(item.get());
        }
    }
    return items;
}

// The new placements go to the end: with submodel IDs 1, 2, 1 in items_, replacing those of 1 by
// two others gives 2, 1, 1. They must already carry submodelId, as it is not set here.
void SubmodelListLogic::Replace(int32_t submodelId, std::vector<std::unique_ptr<Tsubmod_item>> items) {
    std::erase_if(items_,
                  [submodelId](const std::unique_ptr<Tsubmod_item>& item) { return item->SUBMODELID == submodelId; });
    for (std::unique_ptr<Tsubmod_item>& item : items) {
        items_.push_back(std::move(item));
    }
}

}  // namespace zentaro
