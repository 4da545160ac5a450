#pragma once

#include <functional>

#include "model/common/TNewList.h"
#include "shell/logic/forms/EditFormLogic.h"

namespace zentaro {

// The decisions of a list dialog: it edits copies of one project list in TempList through item
// editors and applies them all to the project list on OK. TempList owns its copies, those the
// item editors committed into it included.
class EditListLogic : public EditFormLogic {
public:
    using EditFormLogic::EditFormLogic;
    ~EditListLogic() override;

    // The list dialog's start: the lists and the project, then the plain start, in whose
    // CopyToWorking the form fills TempList (FillTempList).
    void StartForList(ModelContext* project, TListCleared* modelList, TNewList<TBase>* targetList);
    // Copies of every item of the project list, appended to TempList.
    void FillTempList(const TListCleared& source);

    // Edit and Delete need an item that is not removed.
    bool HasItems() const;
    // After an item editor closed: its commits count only when it was accepted.
    void ItemEditorClosed(bool accepted, bool editorChanged);
    // Asks "Are you sure you want to delete %s ?"; on Yes runs beforeDelete (which marks the
    // dependent copies removed), marks the object removed and counts the change. True when it
    // was deleted.
    bool DeleteItem(TBase& object, const std::function<void(TBase&)>& beforeDelete = {});
    // The list's part of Commit: the copies' changes applied to the project list by change state.
    void CommitList();

    TTempList<TBase> TempList;
};

}  // namespace zentaro
