/*
 * Runs an edit dialog from start to close, while the view shows, reads and checks the controls.
 * Except in plain mode, a start sets the edited object and a working copy, then lets the view fill
 * and show it. The view's Commit and CopyToWorking are expected to come back to CommitObject and
 * CopyObjectToWorking. Accept only sets a flag and the writing waits for MayClose, whereas
 * AcceptAndNew commits at once.
 */
#include "shell/logic/forms/EditFormLogic.h"

#include "model/base/ModelContext.h"
#include "model/base/StoredForm.h"
#include "shell/logic/forms/FormHelpers.h"

namespace zentaro {

EditFormLogic::EditFormLogic(EditFormView& view, UiPrompt& prompt, bool confirmDiscardEnabled)
    : view_(view), prompt_(prompt), confirmDiscardEnabled_(confirmDiscardEnabled) {}

void EditFormLogic::StartPlain() {
    editMode_ = EditMode::Plain;
    view_.CopyToWorking();
    view_.ShowObject();
}

void EditFormLogic::StartNew(TNewList<TBase>* targetList, TListCleared* modelList, ModelContext* project,
                             AcceptedHandler onAccepted) {
    Start(EditMode::New, nullptr, targetList, modelList, project, std::move(onAccepted));
}

void EditFormLogic::StartEdit(TBase* object, TNewList<TBase>* targetList, TListCleared* modelList,
                              ModelContext* project, AcceptedHandler onAccepted) {
    Start(EditMode::Edit, object, targetList, modelList, project, std::move(onAccepted));
}

void EditFormLogic::Start(EditMode mode, TBase* object, TNewList<TBase>* targetList, TListCleared* modelList,
                          ModelContext* project, AcceptedHandler onAccepted) {
    onAccepted_ = std::move(onAccepted);
    editMode_ = mode;
    SetListReferences(targetList, modelList, project);
    if (mode == EditMode::New) {
        TakeNewObject();
    } else {
        editedObject_ = object;
    }
    // Has to exist before CopyToWorking runs, since CopyObjectToWorking does nothing without it.
    workingCopy_ = modelList_->CreateItem(project_);
    view_.CopyToWorking();
    view_.ShowObject();
}

void EditFormLogic::SetListReferences(TNewList<TBase>* targetList, TListCleared* modelList, ModelContext* project) {
    targetList_ = targetList;
    modelList_ = modelList;
    project_ = project;
}

void EditFormLogic::TakeNewObject() {
    ownedNewObject_ = modelList_->NewItem();
    editedObject_ = ownedNewObject_.get();
}

bool EditFormLogic::Accept() {
    if (!view_.CanAccept()) {
        return false;
    }
    // Stored first because Validate checks the working copy, not the controls.
    view_.StoreObject();
    if (!view_.Validate()) {
        return false;
    }
    accepted_ = true;
    return true;
}

void EditFormLogic::AcceptAndNew() {
    if (!view_.CanAccept()) {
        return;
    }
    view_.StoreObject();
    if (!view_.Validate()) {
        return;
    }
    view_.Commit();
    if (onAccepted_) {
        onAccepted_();
    }
    // The commit gave the previous new object to the target list, if there is one, so a fresh one
    // is taken. The working copy is reused and overwritten from it.
    TakeNewObject();
    view_.CopyToWorking();
    view_.ShowObject();
    editMode_ = EditMode::New;
}

bool EditFormLogic::MayClose() {
    if (accepted_) {
        if (!HasChangesToCommit()) {
            return true;
        }
        view_.Commit();
        changed_ = true;
        // The dialog's own project: the active window's model may be another one.
        if (project_ != nullptr) {
            project_->SetModified(true);
        }
        return true;
    }
    // Brings the controls' latest contents into the working copy, or the comparison below would
    // miss what was entered last.
    view_.StoreObject();
    if (confirmDiscardEnabled_ && HasUnsavedChanges()) {
        return ConfirmDiscard(prompt_);
    }
    return true;
}

bool EditFormLogic::HasUnsavedChanges() const {
    if (!OwnsWorkingCopy()) {
        return changed_;
    }
    return !editedObject_->IsEqual(*workingCopy_);
}

bool EditFormLogic::HasChangesToCommit() const {
    // A new object counts even when nothing was typed, as it still has to reach the target list.
    if (view_.HasOwnChanges() || editMode_ == EditMode::New) {
        return true;
    }
    if (!OwnsWorkingCopy()) {
        return changed_;
    }
    // Compares the two as they would be saved, unlike HasUnsavedChanges, which goes by IsEqual.
    return StoredForm(*editedObject_) != StoredForm(*workingCopy_);
}

void EditFormLogic::CommitObject() {
    if (OwnsWorkingCopy()) {
        editedObject_->Assign(*workingCopy_);
    }
    switch (editMode_) {
        case EditMode::Edit:
            editedObject_->MarkModified();
            break;
        case EditMode::New:
            editedObject_->MarkAdded();
            if (targetList_ != nullptr && ownedNewObject_ != nullptr) {
                // release() hands the object to the list while editedObject_ keeps pointing to it.
                // A repeated commit would find ownedNewObject_ empty and add nothing twice.
                targetList_->Add(ownedNewObject_.release());
            }
            break;
        case EditMode::Plain:
            break;
    }
}

void EditFormLogic::CopyObjectToWorking() {
    if (OwnsWorkingCopy()) {
        workingCopy_->Assign(*editedObject_);
    }
}

}  // namespace zentaro
