#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "model/base/TBase.h"
#include "model/lists/TListCleared.h"

namespace zentaro {

class ModelContext;
class UiPrompt;

// What an edit form's window does for its logic: fill and read its controls, check the working
// copy, and the two steps a form may extend with lists of its own (the base behaviour is the
// logic's CommitObject and CopyObjectToWorking).
class EditFormView {
public:
    virtual ~EditFormView() = default;
    virtual void ShowObject() = 0;
    virtual void StoreObject() = 0;
    // False keeps the dialog open; the form has shown its own message.
    virtual bool Validate() = 0;
    // False refuses OK before anything is stored.
    virtual bool CanAccept() = 0;
    virtual void Commit() = 0;
    virtual void CopyToWorking() = 0;
    // What the form's Commit extends the base's by: whether its own lists hold changes.
    virtual bool HasOwnChanges() { return false; }
};

enum class EditMode : uint8_t { Plain = 0, Edit = 1, New = 2 };

// The decisions of a dialog that edits one model object: it works on a detached working copy,
// writes it back only on OK (or "OK and New"), and asks before a changed dialog is closed without
// saving. Lists and project are not owned. In new mode the new object belongs to the dialog until
// it is committed into the target list; an object never committed is freed with the dialog.
class EditFormLogic {
public:
    using AcceptedHandler = std::function<void()>;

    EditFormLogic(EditFormView& view, UiPrompt& prompt, bool confirmDiscardEnabled = true);
    virtual ~EditFormLogic() = default;
    EditFormLogic(const EditFormLogic&) = delete;
    EditFormLogic& operator=(const EditFormLogic&) = delete;

    // The starts, run once the form's controls exist. Plain: a form without object.
    void StartPlain();
    // A new object of the model list (its next ID, not yet in any list).
    void StartNew(TNewList<TBase>* targetList, TListCleared* modelList, ModelContext* project,
                  AcceptedHandler onAccepted = {});
    // An existing object, which stays its list's.
    void StartEdit(TBase* object, TNewList<TBase>* targetList, TListCleared* modelList, ModelContext* project,
                   AcceptedHandler onAccepted = {});

    // OK: true when the form is to close (Accepted is then set).
    bool Accept();
    // "OK and New": commits and shows a blank new object; the form stays open.
    void AcceptAndNew();
    // Cancel: the form is to close without accepting.
    void Cancel() { accepted_ = false; }
    // The close of the form, whatever started it: an accepted form commits, marks its project
    // modified and closes; any other asks "Discard all the changes ?" when something would be
    // lost. False keeps the form open. An accepted form with nothing to commit (HasChangesToCommit)
    // closes as it is: nothing written, marked or counted changed.
    bool MayClose();

    // The base steps behind the view's Commit and CopyToWorking.
    void CommitObject();
    void CopyObjectToWorking();

    bool Accepted() const { return accepted_; }
    bool Changed() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }
    EditMode GetEditMode() const { return editMode_; }
    bool OwnsWorkingCopy() const { return workingCopy_ != nullptr; }
    TBase* EditedObject() const { return editedObject_; }
    TBase* WorkingCopy() const { return workingCopy_.get(); }
    TNewList<TBase>* TargetList() const { return targetList_; }
    TListCleared* ModelList() const { return modelList_; }
    ModelContext* Project() const { return project_; }
    UiPrompt& Prompt() const { return prompt_; }

protected:
    // Something would be lost by closing without OK.
    virtual bool HasUnsavedChanges() const;
    // OK has something to put into the model: a new object, a working copy that no longer saves
    // as the edited object does, the form's own changes, or (without a copy) the changes counted.
    virtual bool HasChangesToCommit() const;
    EditFormView& View() const { return view_; }
    void SetListReferences(TNewList<TBase>* targetList, TListCleared* modelList, ModelContext* project);

private:
    void Start(EditMode mode, TBase* object, TNewList<TBase>* targetList, TListCleared* modelList,
               ModelContext* project, AcceptedHandler onAccepted);
    void TakeNewObject();

    EditFormView& view_;
    UiPrompt& prompt_;
    bool confirmDiscardEnabled_;
    bool accepted_ = false;
    bool changed_ = false;
    EditMode editMode_ = EditMode::Plain;
    TNewList<TBase>* targetList_ = nullptr;
    TListCleared* modelList_ = nullptr;
    ModelContext* project_ = nullptr;
    TBase* editedObject_ = nullptr;
    std::unique_ptr<TBase> ownedNewObject_;  // the new object until it is committed
    std::unique_ptr<TBase> workingCopy_;
    AcceptedHandler onAccepted_;
};

}  // namespace zentaro
