/*
 * Asks the dialogs' confirmation questions, keeps ordinals and list order in step, and works out
 * which objects a grid shows and in how many rows.
 */
#include "shell/logic/forms/FormHelpers.h"

#include <algorithm>

#include "model/common/Services.h"
#include "model/common/Text.h"
#include "model/lists/TListCleared.h"

namespace zentaro {

bool ConfirmDiscard(UiPrompt& prompt) {
    return prompt.Ask("Discard all the changes ?", PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
}

bool ConfirmDelete(UiPrompt& prompt, const TBase& object) {
    return prompt.Ask(Format("Are you sure you want to delete %s ?", object.NAME.c_str()), PromptIcon::Warning,
                      PromptButtons::YesNoCancel) == PromptAnswer::Yes;
}

void RenumberOrder(const TNewList<TBase>& list) {
    for (int i = 0; i < list.Count(); ++i) {
        list.GetItem(i)->Ordinal = i;
    }
}

void SortByOrder(TNewList<TBase>& list) {
    const int n = list.Count();
    for (int i = 1; i < n; ++i) {
        for (int j = n - 1; j >= i; --j) {
            // Each pass carries the smallest remaining ordinal forward to i - 1: 2, 0, 1 becomes
            // 0, 2, 1 and then 0, 1, 2. The strict comparison is what leaves equal ordinals in
            // their order.
            if (list.GetItem(j - 1)->Ordinal > list.GetItem(j)->Ordinal) {
                list.Exchange(j - 1, j);
            }
        }
    }
}

std::vector<TBase*> GridRowObjects(const TNewList<TBase>& list) {
    std::vector<TBase*> rows;
    for (TBase* object : list) {
        if (!object->IsRemoved()) {
            rows.push_back(object);
        }
    }
    return rows;
}

// The added 1 is the header row: three visible objects give 4 rows, none gives max(2, 1) = 2.
int GridRowCount(const TNewList<TBase>& list) {
    return std::max(2, CountNotRemoved(list) + 1);
}

}  // namespace zentaro
