#pragma once

#include <functional>
#include <memory>

#include "model/lists/TListCleared.h"
#include "shell/forms/TForm_predek.h"
#include "shell/logic/forms/EditFormLogic.h"

namespace zentaro {

class TGlobal;
class TImpGrid;
class TProjekt;

// The base of the object editors: the dialog works on a detached working copy of one object of
// a project list, writes it back only on OK ("OK and &New" commits and shows a blank new object),
// and asks "Discard all the changes ?" before a changed dialog is closed without saving.
//
// A descendant builds its controls in its constructor and ends it with one of the starts below;
// it fills its controls in ShowObject, reads them back in StoreObject, and binds its OK,
// "OK and &New" and Cancel buttons to Accept, AcceptAndNew and Cancel:
//
//     Tf_user_edit::Tf_user_edit(TGlobal& program, QWidget* owner, TUser* user, TNewList<TBase>* target,
//                                TListCleared* model, TProjekt* project) : TForm_predek_edit(program, owner) {
//         BuildControls();
//         CreateEdit(user, target, model, project);
//     }
//
// Every close (the buttons, Escape, the window's close box) goes through the discard question.
class TForm_predek_edit : public TForm_predek, protected EditFormView {
    Q_OBJECT

public:
    using AcceptedHandler = std::function<void(TForm_predek_edit& sender)>;

    // The program's settings, prompt and discard rule.
    explicit TForm_predek_edit(TGlobal& program, QWidget* owner = nullptr);
    ~TForm_predek_edit() override;

    // A form without object.
    void CreatePlain();
    // A new object of modelList (its next ID), committed into targetList.
    void CreateNew(TNewList<TBase>* targetList, TListCleared* modelList, TProjekt* project,
                   AcceptedHandler onAccepted = {});
    // An existing object, which stays its list's.
    void CreateEdit(TBase* object, TNewList<TBase>* targetList, TListCleared* modelList, TProjekt* project,
                    AcceptedHandler onAccepted = {});

    bool Accepted() const override { return logic_->Accepted(); }
    bool Changed() const override { return logic_->Changed(); }
    EditMode GetEditMode() const { return logic_->GetEditMode(); }
    TBase* EditedObject() const { return logic_->EditedObject(); }
    TBase* WorkingCopy() const { return logic_->WorkingCopy(); }
    TNewList<TBase>* TargetList() const { return logic_->TargetList(); }
    TListCleared* ModelList() const { return logic_->ModelList(); }
    TProjekt* Project() const { return project_; }

public slots:
    // OK: stores, validates and closes accepted.
    void Accept();
    void AcceptAndNew();
    void Cancel();

protected:
    // The list dialogs' constructor: their logic keeps the list of copies.
    struct ListDialog {};
    TForm_predek_edit(TGlobal& program, QWidget* owner, ListDialog);

    // EditFormView: ShowObject and StoreObject are the descendant's.
    bool Validate() override { return true; }
    bool CanAccept() override { return true; }
    // Extended by descendants that commit or copy lists of their own.
    void Commit() override;
    void CopyToWorking() override;

    // The grid's rows from the list's objects that are not removed: column 0 the row number with
    // the object attached, the rest from FillGridRow. An empty list shows one empty row.
    void FillGrid(TImpGrid& grid, const TNewList<TBase>& list);
    virtual void FillGridRow(TImpGrid& grid, int row, TBase& object) {}

    // The close: commits an accepted form, asks before a changed one is dropped.
    void done(int result) override;

    EditFormLogic& Logic() const { return *logic_; }
    void SetProject(TProjekt* project) { project_ = project; }

private:
    std::unique_ptr<EditFormLogic> logic_;
    TProjekt* project_ = nullptr;
};

}  // namespace zentaro
