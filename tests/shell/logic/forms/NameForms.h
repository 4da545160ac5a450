#pragma once

#include <string>

#include "shell/logic/forms/EditFormLogic.h"
#include "shell/logic/forms/EditListLogic.h"
#include "support/FakeModel.h"
#include "support/TestObj.h"

// Forms without a window for the base-form logic: one edit box for NAME, as an object editor
// has, and a list dialog over a project list whose item editor is that form.
namespace zentaro::testing {

class NameForm : public EditFormView {
public:
    explicit NameForm(UiPrompt& prompt, bool confirmDiscard = true) : logic(*this, prompt, confirmDiscard) {}

    void ShowObject() override { nameBox = logic.WorkingCopy() != nullptr ? logic.WorkingCopy()->NAME : ""; }
    void StoreObject() override {
        ++stores;
        if (logic.WorkingCopy() != nullptr) {
            logic.WorkingCopy()->NAME = nameBox;
        }
    }
    bool Validate() override { return valid; }
    bool CanAccept() override { return canAccept; }
    void Commit() override { logic.CommitObject(); }
    void CopyToWorking() override { logic.CopyObjectToWorking(); }

    std::string nameBox;  // what the edit box holds
    bool valid = true;
    bool canAccept = true;
    int stores = 0;
    EditFormLogic logic;
};

class ListForm : public EditFormView {
public:
    ListForm(UiPrompt& prompt, FakeModel& model, TList_test& projectList) : logic(*this, prompt), list_(projectList) {
        logic.StartForList(&model, &projectList, &projectList);
    }

    void ShowObject() override {}
    void StoreObject() override {}
    bool Validate() override { return true; }
    bool CanAccept() override { return true; }
    void Commit() override {
        logic.CommitObject();
        logic.CommitList();
    }
    void CopyToWorking() override {
        logic.CopyObjectToWorking();
        logic.FillTempList(list_);
    }

    // "Add": an item editor on a new object of the list, its NAME typed, then OK or Cancel.
    void AddItem(const std::string& name, bool ok) {
        NameForm editor(logic.Prompt());
        editor.logic.StartNew(&logic.TempList, logic.ModelList(), logic.Project());
        editor.nameBox = name;
        if (ok && editor.logic.Accept()) {
            editor.logic.MayClose();
        } else {
            editor.logic.Cancel();
            editor.logic.MayClose();
        }
        logic.ItemEditorClosed(editor.logic.Accepted(), editor.logic.Changed());
    }

    EditListLogic logic;

private:
    TList_test& list_;
};

}  // namespace zentaro::testing
