#pragma once

#include "editors/logic/todo/ToDoFilter.h"
#include "shell/forms/TForm_predek.h"

class QActionGroup;
class QButtonGroup;
class QTreeWidget;
class QTreeWidgetItem;

namespace zentaro {

class TGlobal;
class TProjekt;
class TToDoItem;

// "To-Do list": the notes of a model filtered relative to the object the list was opened for;
// add, edit, delete, tick as done and the maintenance run. TGlobal::ToDoOpen is set while it
// exists. The filter mode ("tdfilter") and the sort column are kept in the form section "ToDo".
class Tf_ToDo : public TForm_predek {
    Q_OBJECT

public:
    Tf_ToDo(TGlobal& program, TProjekt& project, ToDoBinding binding, QWidget* owner = nullptr);
    ~Tf_ToDo() override;

    QTreeWidget* List() const { return list_; }
    ToDoFilterMode Mode() const { return mode_; }
    void SetMode(ToDoFilterMode mode);
    void FillList();
    TToDoItem* FocusedNote() const;

    void AddNote();
    void EditNote();
    void DeleteNote();
    void Maintenance();

private:
    void ItemChanged(QTreeWidgetItem* item, int column);
    void SortBy(int column);

    TGlobal& program_;
    TProjekt& project_;
    ToDoBinding binding_;
    ToDoFilterMode mode_ = ToDoFilterMode::Object;
    QTreeWidget* list_;
    QButtonGroup* modeButtons_;
    QActionGroup* modeItems_;
    bool filling_ = false;
};

// The to-do list of an object (kind and ID), modal.
void ShowToDoList(TGlobal& program, QWidget* owner, TProjekt& project, ToDoBinding binding);

}  // namespace zentaro
