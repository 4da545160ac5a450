#pragma once

#include <cstdint>
#include <memory>

#include "editors/logic/dictionary/DictListLogic.h"
#include "shell/forms/TForm_predek.h"

class QPushButton;
class QTreeWidget;

namespace zentaro {

class FileChooser;
class TGlobal;
class TProjekt;

// "Dictionary": every dictionary type of the model, edited on copies that replace the model's
// dictionary on OK (DictListLogic decides); saves and loads dictionary files. The sort column is
// kept in the form section "EditorDict" (the same key as the item dialog's "editordict").
class Tf_dict : public TForm_predek {
    Q_OBJECT

public:
    // fromAttribute: opened by the attribute dialog (no Delete, Load or Save); selectId: the type
    // to select first, 0 none.
    Tf_dict(TGlobal& program, TProjekt& project, bool fromAttribute, int32_t selectId, QWidget* owner = nullptr);
    ~Tf_dict() override;

    DictListLogic& Logic() { return logic_; }
    QTreeWidget* Grid() const { return grid_; }
    // Where Save and Load ask for their file; the form's own dialogs by default.
    void SetFileChooser(FileChooser* files) { files_ = files; }

    // Refills the tree and selects the type selected before.
    void FillGrid();
    TDict_item* SelectedType() const;
    void SelectType(const TDict_item* type);

    // The buttons' actions.
    void Add();
    void Edit();
    void Delete();
    void Ok();
    void SaveFile();
    void LoadFile();
    void ShowToDoList();

protected:
    void done(int result) override;

private:
    void SortBy(int column);
    void UpdateRowButtons();

    TGlobal& program_;
    TProjekt& project_;
    DictListLogic logic_;
    std::unique_ptr<FileChooser> ownFiles_;
    FileChooser* files_;
    QTreeWidget* grid_;
    QPushButton* toDo_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* remove_ = nullptr;
    int sortColumn_ = 0;
    bool filled_ = false;
};

// The dictionary list over the owner, modal; true when it was closed with OK.
bool ShowDictionary(TGlobal& program, QWidget* owner, TProjekt& project, bool fromAttribute, int32_t selectId);

}  // namespace zentaro
