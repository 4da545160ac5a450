#pragma once

#include <memory>

#include "shell/forms/TForm_predek_edit.h"
#include "shell/logic/forms/EditListLogic.h"

namespace zentaro {

// The base of the list dialogs: a grid over TempList, copies of one project list, whose items are
// added, edited and deleted through an item editor and applied to the project list all at once on
// OK. Cancel (after the discard question) drops them all.
//
// A descendant builds its grid, implements GetGrid, CreateItemEditor and FillGridRow, fills
// TempList in CopyToWorking (usually FillTempList of the project list), binds its Add, Edit and
// Delete buttons and the grid's double click to AddItem, EditItem and DeleteItem, and ends its
// constructor with CreateForList.
class TForm_predek_EditList : public TForm_predek_edit {
    Q_OBJECT

public:
    explicit TForm_predek_EditList(TGlobal& program, QWidget* owner = nullptr);

    // targetList is the project list the dialog edits, modelList the list that makes new items.
    void CreateForList(TProjekt* project, TListCleared* modelList, TNewList<TBase>* targetList);

    TTempList<TBase>& TempList() { return ListLogic().TempList; }

public slots:
    void AddItem();
    void EditItem();
    void DeleteItem();
    void Refresh();

protected:
    virtual TImpGrid& GetGrid() = 0;
    // A new item editor, not yet started; the list dialog starts it on TempList.
    virtual std::unique_ptr<TForm_predek_edit> CreateItemEditor() = 0;
    // Marks the copies that depend on a deleted one removed.
    virtual void BeforeDelete(TBase& object) {}
    virtual std::unique_ptr<TForm_predek_edit> CreateNewEditor();
    virtual std::unique_ptr<TForm_predek_edit> CreateEditor(TBase& object);

    void FillTempList(const TListCleared& source) { ListLogic().FillTempList(source); }

    void ShowObject() override {}
    void StoreObject() override {}
    void Commit() override;

    EditListLogic& ListLogic() const { return static_cast<EditListLogic&>(Logic()); }

private:
    // The object of the grid's current row.
    TBase* CurrentObject();
    void RunEditor(TForm_predek_edit& editor);
};

}  // namespace zentaro
