#pragma once

#include <memory>
#include <string>

#include "editors/common/TypedText.h"
#include "editors/logic/attribute/AttributeLogic.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zentaro {

class AttributeOwner;
class TGlobal;
class TUVEdit;
struct AttributeControls;

// "Attribute": one attribute on a working copy (AttributeLogic decides). Its layout and page are
// kept in the form section "editoratr".
class Tf_atribut_edit : public TForm_predek {
    Q_OBJECT

public:
    // A model attribute; the caller migrates keys and marks the model modified.
    Tf_atribut_edit(TGlobal& program, TProjekt& project, TAtribut& attribute, const std::string& entityName,
                    QWidget* owner = nullptr);
    // A new attribute of the entity dialog.
    Tf_atribut_edit(TGlobal& program, TProjekt& project, AttributeOwner& entity, QWidget* owner = nullptr);
    // One of the entity dialog's working attributes.
    Tf_atribut_edit(TGlobal& program, TProjekt& project, TAtribut& attribute, AttributeOwner& entity,
                    QWidget* owner = nullptr);
    ~Tf_atribut_edit() override;

    AttributeLogic& Logic() { return *logic_; }
    QTabWidget* Pages() const { return pages_; }

    // The buttons' actions.
    void Ok();
    void OkAndAdd();
    void ShowDictionary();

protected:
    void done(int result) override;

private:
    void Build();
    QWidget* BuildAttributePage();
    QWidget* BuildSecondPage();
    void LoadControls();
    void FillTypes();
    // The controls into the logic's form and the working copy's user fields.
    void PushControls();
    // The logic's form into the controls.
    void ShowForm();
    void UpdateTypeControls();
    void ShowStates(const AttributeControls& states);
    void TypeChosen(int index);
    void NameEdited();

    TGlobal& program_;
    TProjekt& project_;
    std::unique_ptr<AttributeLogic> logic_;
    TypedText typed_;
    QTabWidget* pages_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* columnName_ = nullptr;
    QComboBox* type_ = nullptr;
    QLineEdit* length_ = nullptr;
    QLineEdit* scale_ = nullptr;
    QCheckBox* key_ = nullptr;
    QCheckBox* notNull_ = nullptr;
    QCheckBox* unique_ = nullptr;
    QLineEdit* uniqueConstraint_ = nullptr;
    QLineEdit* default_ = nullptr;
    QCheckBox* overrideDefault_ = nullptr;
    QLineEdit* defaultConstraint_ = nullptr;
    QLineEdit* check_ = nullptr;
    QCheckBox* overrideCheck_ = nullptr;
    QLineEdit* checkConstraint_ = nullptr;
    QLineEdit* roleName_ = nullptr;
    QCheckBox* imported_ = nullptr;
    QLineEdit* def_ = nullptr;
    QLineEdit* def2_ = nullptr;
    QLineEdit* userType_ = nullptr;
    QLabel* dictType_ = nullptr;
    QLabel* parent_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    std::unique_ptr<TUVEdit> userFields_;
    QPushButton* okAdd_ = nullptr;
    // The edits showing a dictionary type's value in place of the attribute's own.
    bool defaultShown_ = false;
    bool checkShown_ = false;
    bool userTypeShown_ = false;
    bool filling_ = false;
};

}  // namespace zentaro
