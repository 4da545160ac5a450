#include "shell/forms/TForm_predek_EditList.h"

#include "project/projekt/TProjekt.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro {

TForm_predek_EditList::TForm_predek_EditList(TGlobal& program, QWidget* owner)
    : TForm_predek_edit(program, owner, ListDialog{}) {}

void TForm_predek_EditList::CreateForList(TProjekt* project, TListCleared* modelList, TNewList<TBase>* targetList) {
    SetProject(project);
    ListLogic().StartForList(project, modelList, targetList);
    GetGrid().AdjustRowHeight();
    Refresh();
}

void TForm_predek_EditList::Refresh() {
    FillGrid(GetGrid(), TempList());
}

TBase* TForm_predek_EditList::CurrentObject() {
    TImpGrid& grid = GetGrid();
    return grid.Object(0, grid.CurrentGridRow());
}

std::unique_ptr<TForm_predek_edit> TForm_predek_EditList::CreateNewEditor() {
    std::unique_ptr<TForm_predek_edit> editor = CreateItemEditor();
    editor->CreateNew(&TempList(), ModelList(), Project(), [this](TForm_predek_edit&) { Refresh(); });
    return editor;
}

std::unique_ptr<TForm_predek_edit> TForm_predek_EditList::CreateEditor(TBase& object) {
    std::unique_ptr<TForm_predek_edit> editor = CreateItemEditor();
    editor->CreateEdit(&object, &TempList(), ModelList(), Project(), [this](TForm_predek_edit&) { Refresh(); });
    return editor;
}

void TForm_predek_EditList::RunEditor(TForm_predek_edit& editor) {
    editor.exec();
    ListLogic().ItemEditorClosed(editor.Accepted(), editor.Changed());
    if (editor.Accepted()) {
        Refresh();
    }
}

void TForm_predek_EditList::AddItem() {
    const std::unique_ptr<TForm_predek_edit> editor = CreateNewEditor();
    RunEditor(*editor);
}

void TForm_predek_EditList::EditItem() {
    TBase* object = ListLogic().HasItems() ? CurrentObject() : nullptr;
    if (object == nullptr) {
        return;
    }
    const std::unique_ptr<TForm_predek_edit> editor = CreateEditor(*object);
    RunEditor(*editor);
}

void TForm_predek_EditList::DeleteItem() {
    TBase* object = ListLogic().HasItems() ? CurrentObject() : nullptr;
    if (object == nullptr) {
        return;
    }
    if (ListLogic().DeleteItem(*object, [this](TBase& deleted) { BeforeDelete(deleted); })) {
        Refresh();
    }
}

void TForm_predek_EditList::Commit() {
    TForm_predek_edit::Commit();
    ListLogic().CommitList();
}

}  // namespace zentaro
