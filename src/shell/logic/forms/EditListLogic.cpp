/*
 * Runs a list dialog on temporary copies. Its plain start makes no working copy, so unless the
 * view reports changes of its own, the changed flag decides whether closing asks or commits.
 */
#include "shell/logic/forms/EditListLogic.h"

#include "model/lists/TListCleared.h"
#include "shell/logic/forms/FormHelpers.h"

namespace zentaro {

EditListLogic::~EditListLogic() {
    TempList.FreeItems();
    TempList.Clear();
}

void EditListLogic::StartForList(ModelContext* project, TListCleared* modelList, TNewList<TBase>* targetList) {
    // The references go first, as StartPlain already makes the view copy the list.
    SetListReferences(targetList, modelList, project);
    StartPlain();
}

void EditListLogic::FillTempList(const TListCleared& source) {
    source.CopyItemsTo(TempList);
}

bool EditListLogic::HasItems() const {
    return CountNotRemoved(TempList) > 0;
}

void EditListLogic::ItemEditorClosed(bool accepted, bool editorChanged) {
    if (accepted) {
        // An earlier change stays counted when a later editor closes without one.
        SetChanged(Changed() || editorChanged);
    }
}

bool EditListLogic::DeleteItem(TBase& object, const std::function<void(TBase&)>& beforeDelete) {
    if (!ConfirmDelete(Prompt(), object)) {
        return false;
    }
    if (beforeDelete) {
        beforeDelete(object);
    }
    // Only marked, not taken out of TempList, so that ApplyChanges still finds the deletion there.
    object.MarkRemoved();
    // A deletion is a change like any other: Cancel must ask before it is dropped.
    SetChanged(true);
    return true;
}

void EditListLogic::CommitList() {
    if (TargetList() != nullptr) {
        ApplyChanges(*TargetList(), TempList);
    }
}

}  // namespace zentaro
