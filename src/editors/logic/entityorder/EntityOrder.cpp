/*
 * Rearranges a separate list of entity pointers and writes the result to the model in one step.
 * The constructor takes the pointers in the model's order, the moves and the automatic rule
 * permute that list, and Commit turns positions into order numbers. The entities stay the model's
 * own, so the model must outlive this object and keep its entities while the list is in use.
 */
#include "editors/logic/entityorder/EntityOrder.h"

#include <array>

#include "model/common/Services.h"
#include "project/projekt/TProjekt.h"
#include "shell/logic/forms/FormHelpers.h"

namespace zentaro {

namespace {

// 0 no relationship, 1 pure parent, 2 parent and child, 3 pure child.
size_t EntityOrderBucket(const TEntita& entity, const TList_relace& relations) {
    bool parent = false;
    bool child = false;
    // The scan ends once both flags are set, as no later relationship can change the bucket. A
    // self relationship sets both at once and gives 2.
    for (int i = 0; i < relations.Count() && !(parent && child); ++i) {
        const TRelace& relation = *relations.GetItem(i);
        parent = parent || relation.PARENTENTITYID == entity.ID;
        child = child || relation.CHILDENTITYID == entity.ID;
    }
    if (parent) {
        return child ? 2 : 1;
    }
    return child ? 3 : 0;
}

}  // namespace

EntityOrder::EntityOrder(TProjekt& model) : model_(model) {
    for (TEntita* entity : model.Entities.Items()) {
        entities_.push_back(entity);
    }
}

void EntityOrder::Move(int from, int to) {
    const int count = static_cast<int>(entities_.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) {
        return;
    }
    // `to` is the place in the finished list, so it needs no correction after the erase: moving 0
    // to 2 in A B C D leaves B C D, then gives B C A D.
    TEntita* moved = entities_[static_cast<size_t>(from)];
    entities_.erase(entities_.begin() + from);
    entities_.insert(entities_.begin() + to, moved);
}

int EntityOrder::MoveUp(int row) {
    // Row 0 and a row outside the list, such as -1, come back unchanged.
    if (row < 1 || row >= static_cast<int>(entities_.size())) {
        return row;
    }
    Move(row, row - 1);
    return row - 1;
}

int EntityOrder::MoveDown(int row) {
    if (row < 0 || row + 1 >= static_cast<int>(entities_.size())) {
        return row;
    }
    Move(row, row + 1);
    return row + 1;
}

bool EntityOrder::AutoOrderEntities(UiPrompt& prompt) {
    if (prompt.Ask("Are you sure you want to reorder the entities automatically.\r\nThe automatic ordering is very "
                   "approximate!",
                   PromptIcon::Question, PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return false;
    }
    std::array<std::vector<TEntita*>, 4> buckets;
    for (TEntita* entity : entities_) {
        // Appending keeps the current working order inside each bucket, including earlier manual
        // moves.
        buckets[EntityOrderBucket(*entity, model_.Relations)].push_back(entity);
    }
    entities_.clear();
    for (const std::vector<TEntita*>& bucket : buckets) {
        entities_.insert(entities_.end(), bucket.begin(), bucket.end());
    }
    return true;
}

bool EntityOrder::InModelOrder() const {
    // Equal sizes also keep the index below within the model's list.
    if (entities_.size() != static_cast<size_t>(model_.Entities.Count())) {
        return false;
    }
    for (size_t i = 0; i < entities_.size(); ++i) {
        if (entities_[i] != model_.Entities.GetItem(static_cast<int>(i))) {
            return false;
        }
    }
    return true;
}

void EntityOrder::Commit() {
    // An unchanged order returns before the numbering, so existing Ordinal values stay even if
    // they have gaps.
    if (InModelOrder()) {
        return;
    }
    for (size_t i = 0; i < entities_.size(); ++i) {
        // The numbers must be set before the sort, which reads them.
        entities_[i]->Ordinal = static_cast<int32_t>(i + 1);
    }
    SortByOrder(model_.Entities);
    model_.SetModified(true);
}

}  // namespace zentaro
