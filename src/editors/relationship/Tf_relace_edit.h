/*
 * Declares a tabbed dialog that edits one relationship through a RelationLogic object it owns. The
 * control pointers start null, so a method that uses one depends on that control having been
 * created first. Program, project and relationship are held by reference and must outlive the
 * dialog.
 */
#pragma once

#include <array>
#include <memory>

#include "editors/common/TypedText.h"
#include "editors/logic/relationship/RelationLogic.h"
#include "shell/forms/TForm_predek.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zentaro {

class RelationPictureView;
class TGlobal;
class TProjekt;
class TRelace;
class TUVEdit;

// "Relationship": one relationship on a working copy (RelationLogic decides). Its placement and
// page are kept in the form section "editorrel".
class Tf_relace_edit : public TForm_predek {
    Q_OBJECT

public:
    Tf_relace_edit(TGlobal& program, TProjekt& project, TRelace& relation, QWidget* owner = nullptr);
    // Defined out of line because TUVEdit is only forward-declared here: the unique_ptr that holds
    // it needs the complete type at the point of destruction.
    ~Tf_relace_edit() override;

    RelationLogic& Logic() { return *logic_; }
    QTabWidget* Pages() const { return pages_; }
    RelationPictureView* Picture() const { return picture_; }

    void Ok();
    void ShowToDoList();

protected:
    // accept(), reject() and closing the window all end in QDialog::done, so this override sees
    // each of these ways out.
    void done(int result) override;

private:
    void Build();
    QWidget* BuildTypePage();
    QWidget* BuildIntegrityPage();
    QWidget* BuildGeneratePage();
    void LoadControls();
    void PushControls();
    // Kind and partialities: picture, prefix, key grid and the parent partiality's state.
    void ShowKind();
    void TypeChosen(int type);
    void FillKeyGrid();

    TGlobal& program_;
    TProjekt& project_;
    TRelace& relation_;
    // Logic() dereferences this without a test, so it must be set before a caller can reach the
    // dialog.
    std::unique_ptr<RelationLogic> logic_;
    TypedText typed_;
    QTabWidget* pages_ = nullptr;
    QLineEdit* name_ = nullptr;
    QButtonGroup* type_ = nullptr;
    QButtonGroup* parentPartiality_ = nullptr;
    QButtonGroup* childPartiality_ = nullptr;
    QWidget* parentPartialityBox_ = nullptr;
    QLabel* cardinalityPrefix_ = nullptr;
    QLineEdit* cardinality_ = nullptr;
    QComboBox* parentKey_ = nullptr;
    QCheckBox* generate_ = nullptr;
    RelationPictureView* picture_ = nullptr;
    QLineEdit* constraintName_ = nullptr;
    QComboBox* parentUpdate_ = nullptr;
    QComboBox* parentDelete_ = nullptr;
    QComboBox* childInsert_ = nullptr;
    QComboBox* childUpdate_ = nullptr;
    std::array<QComboBox*, kGenerationActionCount> generation_{};
    QTableWidget* keys_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    // Declared after logic_ and therefore destroyed before it.
    std::unique_ptr<TUVEdit> userFields_;
    QPushButton* toDo_ = nullptr;
    bool filling_ = false;
};

}  // namespace zentaro
