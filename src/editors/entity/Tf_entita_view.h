#pragma once

#include <memory>

#include "editors/common/TypedText.h"
#include "editors/logic/attribute/AttributeOwner.h"
#include "editors/logic/entity/EntityLogic.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QsciScintilla;

namespace zentaro {

class RowDragGrid;
class TGlobal;
class TUVEdit;

// "Entity": one entity with its attributes, indexes and alternate keys on working copies
// (EntityLogic decides); the attribute, index and alternate-key dialogs open on its working
// lists. Its placement and page are kept in the form section "editorentity".
class Tf_entita_view : public TForm_predek, public AttributeOwner {
    Q_OBJECT

public:
    // The grids' columns.
    enum AttributeColumn { kAtrNumber, kAtrKey, kAtrName, kAtrColumn, kAtrType, kAtrNotNull, kAtrUnique };

    Tf_entita_view(TGlobal& program, TProjekt& project, TEntita& entity, QWidget* owner = nullptr);
    ~Tf_entita_view() override;

    EntityLogic& Logic() { return *logic_; }
    QTabWidget* Pages() const { return pages_; }

    // AttributeOwner: the attribute dialog's view of this one.
    const TEntita& Entity() const override;
    void AddAttribute(std::unique_ptr<TAtribut> attribute) override;
    void FillAttributeGrid() override;
    void SetChanged() override { logic_->SetChanged(); }

    // The buttons' actions on the current rows.
    void NewAttribute();
    void EditAttribute(int row);
    void DeleteAttribute();
    void MoveAttribute(int by);
    void QuickAddAttribute();
    void NewIndex();
    void EditIndex(int row);
    void DeleteIndex();
    void MoveIndex(int by);
    void NewAlterKey();
    void EditAlterKey(int row);
    void DeleteAlterKey();
    void Ok();
    void ShowToDoList();

protected:
    void done(int result) override;

private:
    void Build();
    QWidget* BuildAttributePage();
    QWidget* BuildPropertiesPage();
    QWidget* BuildIndexPage();
    QWidget* BuildAlterKeyPage();
    void LoadControls();
    void PushControls();
    void FillIndexGrid();
    void FillAlterKeyGrid();
    void FillRelationshipTree();
    void AttributeDoubleClicked(int row, int column);
    void AttributeMoved(int from, int to);
    void IndexMoved(int from, int to);
    void QuickAddTextChanged();

    TGlobal& program_;
    TProjekt& project_;
    TEntita& entity_;
    std::unique_ptr<EntityLogic> logic_;
    TypedText typed_;
    QTabWidget* pages_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* tableName_ = nullptr;
    QLineEdit* pkConstraint_ = nullptr;
    QCheckBox* generate_ = nullptr;
    RowDragGrid* attributes_ = nullptr;
    QLineEdit* quickAdd_ = nullptr;
    QPushButton* quickAddButton_ = nullptr;
    RowDragGrid* indexes_ = nullptr;
    RowDragGrid* keys_ = nullptr;
    QTreeWidget* relatives_ = nullptr;
    QsciScintilla* userTrigger_ = nullptr;
    QPlainTextEdit* storage_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    std::unique_ptr<TUVEdit> userFields_;
    QPushButton* ok_ = nullptr;
    QPushButton* toDo_ = nullptr;
    bool filling_ = false;
};

}  // namespace zentaro
