/*
 * Edits one submodel through copies of its settings and placements, and hands them back only in
 * Commit. The constructor fills items_ and the checkable lines; check changes touch the lines
 * alone until Ok turns them into added or removed placements. Ok also settles changed_, which
 * Commit relies on, so the order is edits, Ok, Commit. The current placements come from a
 * SubmodelPlacements and the new ones go back to it, whichever list stands behind it.
 */
#include "editors/logic/submodels/SubmodelEditLogic.h"

#include <algorithm>
#include <set>

#include "editors/logic/submodels/SubmodelPlacements.h"
#include "model/base/StoredForm.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "model/objects/TRelace.h"
#include "model/objects/TSubmodel.h"
#include "model/objects/Tsubmod_item.h"
#include "project/projekt/TProjekt.h"
#include "shell/logic/forms/FormHelpers.h"

namespace zentaro {

SubmodelEditLogic::SubmodelEditLogic(TProjekt& project, SubmodelPlacements& placements, TSubmodel& edited,
                                     std::optional<std::vector<int32_t>> preselection, bool insideList,
                                     bool confirmDiscard)
    : project_(project),
      placements_(placements),
      edited_(edited),
      working_(std::make_unique<TSubmodel>(&project)),
      insideList_(insideList),
      confirmDiscard_(confirmDiscard) {
    working_->Assign(edited);
    for (const Tsubmod_item* item : placements.Of(edited.ID)) {
        auto copy = std::unique_ptr<Tsubmod_item>(
            static_cast<Tsubmod_item*>(project.SubmodelItems.CreateItem(&project).release()));
        copy->Assign(*item);
        items_.push_back(std::move(copy));
    }
    for (TEntita* entity : project.Entities.Items()) {
        // EntityItem searches items_, so the copies above must be complete by now.
        const bool placed = EntityItem(entity->ID) != nullptr;
        // A preselection overrides the present placements: with 1 and 2 placed and 2 and 3
        // preselected, the lines of 2 and 3 are checked, and outside the main model Ok then drops
        // 1 and adds 3.
        const bool checked =
            preselection ? std::ranges::find(*preselection, entity->ID) != preselection->end() : placed;
        lines_.push_back({entity, entity->NAME, checked});
    }
    std::ranges::stable_sort(lines_, [](const SubmodelEntityLine& a, const SubmodelEntityLine& b) {
        return cp1250::CompareText(a.name, b.name) < 0;
    });
}

SubmodelEditLogic::~SubmodelEditLogic() = default;

bool SubmodelEditLogic::IsMainModel() const {
    return edited_.IsMainModel();
}

const Tsubmod_item* SubmodelEditLogic::EntityItem(int32_t entityId) const {
    for (const auto& item : items_) {
        if (item->OBJECTTYPE == Tsubmod_item::kEntity && item->OBJECTID == entityId) {
            return item.get();
        }
    }
    return nullptr;
}

void SubmodelEditLogic::SetChecked(size_t line, bool checked) {
    if (line < lines_.size()) {
        lines_[line].checked = checked;
        changed_ = true;
    }
}

void SubmodelEditLogic::CheckAll() {
    for (SubmodelEntityLine& line : lines_) {
        line.checked = true;
    }
    changed_ = true;
}

void SubmodelEditLogic::UncheckAll() {
    for (SubmodelEntityLine& line : lines_) {
        line.checked = false;
    }
    changed_ = true;
}

void SubmodelEditLogic::InvertAll() {
    for (SubmodelEntityLine& line : lines_) {
        line.checked = !line.checked;
    }
    changed_ = true;
}

bool SubmodelEditLogic::Ok() {
    if (IsBlank(working_->NAME)) {
        project_.GetPrompt().ShowError("Submodel name is empty.");
        return false;
    }
    if (!IsMainModel()) {
        StoreEntities();
    }
    accepted_ = true;
    // Replaces the flag the line edits set: an entity unchecked and checked again before Ok left
    // items_ alone, so the result can fall back to false.
    changed_ = !SavesAsItWas();
    return true;
}

void SubmodelEditLogic::Commit() {
    if (!changed_) {
        return;
    }
    edited_.Assign(*working_);
    // items_ is moved out here, so a second Commit would replace the placements with none.
    placements_.Replace(edited_.ID, std::move(items_));
    items_.clear();
    if (!insideList_) {
        project_.SetModified(true);
    }
}

bool SubmodelEditLogic::SavesAsItWas() const {
    std::string placed;
    // Joined in the order Of gives, the order in which the constructor made the copies, so the two
    // texts line up.
    for (const Tsubmod_item* item : placements_.Of(edited_.ID)) {
        placed += StoredForm(*item);
    }
    return StoredForm(*working_) == StoredForm(edited_) && StoredForm(items_) == placed;
}

// Brings items_ in line with the check marks. Running it again adds nothing twice, since
// EntityItem finds the placements added earlier.
void SubmodelEditLogic::StoreEntities() {
    std::set<int32_t> dropped;
    for (const SubmodelEntityLine& line : lines_) {
        const int32_t id = line.entity->ID;
        const Tsubmod_item* item = EntityItem(id);
        if (!line.checked && item != nullptr) {
            dropped.insert(id);
        } else if (line.checked && item == nullptr) {
            std::unique_ptr<Tsubmod_item> added = project_.SubmodelItems.NewTypedItem();
            added->SetPlacedObject(line.entity);
            added->OBJECTID = id;
            added->SUBMODELID = working_->ID;
            added->POSITION = line.entity->POSITION;
            added->COLOR = line.entity->COLOR;
            added->OBJECTTYPE = Tsubmod_item::kEntity;
            items_.push_back(std::move(added));
        }
    }
    // An entity that leaves takes its relationships' placements along.
    std::erase_if(items_, [&](const std::unique_ptr<Tsubmod_item>& item) {
        if (item->OBJECTTYPE == Tsubmod_item::kEntity) {
            return dropped.contains(item->OBJECTID);
        }
        if (item->OBJECTTYPE != Tsubmod_item::kRelation) {
            return false;
        }
        const TRelace* relation = project_.Relations.FindById(item->OBJECTID);
        // One dropped end is enough: with 1 unchecked and 2 kept, the placement of a relationship
        // from 1 to 2 goes. A placement whose relationship is not found stays.
        return relation != nullptr &&
               (dropped.contains(relation->PARENTENTITYID) || dropped.contains(relation->CHILDENTITYID));
    });
}

bool SubmodelEditLogic::MayClose() {
    // changed_ covers the check marks, which the comparison of the settings cannot see.
    if (accepted_ || !confirmDiscard_ || (working_->IsEqual(edited_) && !changed_)) {
        return true;
    }
    return ConfirmDiscard(project_.GetPrompt());
}

}  // namespace zentaro
