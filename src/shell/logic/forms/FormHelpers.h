#pragma once

#include <vector>

#include "model/base/TBase.h"
#include "model/common/TNewList.h"

namespace zentaro {

class UiPrompt;

// "Discard all the changes ?" (question, Yes and No); true for Yes.
bool ConfirmDiscard(UiPrompt& prompt);
// "Are you sure you want to delete %s ?" with the object's name (warning, Yes, No and Cancel);
// true for Yes.
bool ConfirmDelete(UiPrompt& prompt, const TBase& object);

// Each object's ordinal becomes its 0-based index in the list.
void RenumberOrder(const TNewList<TBase>& list);
// Sorts in place by ordinal, ascending; objects with equal ordinals keep their order.
void SortByOrder(TNewList<TBase>& list);

// The rows of a list dialog's grid: the objects not removed, in list order; grid row r + 1 shows
// entry r.
std::vector<TBase*> GridRowObjects(const TNewList<TBase>& list);
// The grid's row count with its header row: at least 2, so an empty list shows one empty row.
int GridRowCount(const TNewList<TBase>& list);

}  // namespace zentaro
