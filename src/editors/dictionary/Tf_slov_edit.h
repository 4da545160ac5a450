#pragma once

#include <functional>
#include <memory>

#include "editors/common/TypedText.h"
#include "editors/logic/dictionary/DictItemLogic.h"
#include "shell/forms/TForm_predek.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zentaro {

class DictListLogic;
class TDict_item;
class TGlobal;
class TProjekt;
class TUVEdit;

// "Dictionary item": one dictionary type on a working copy (DictItemLogic decides). Its layout
// and page are kept in the form section "editordict".
class Tf_slov_edit : public TForm_predek {
    Q_OBJECT

public:
    // Outside the list dialog: the model's type; the caller marks the model modified.
    Tf_slov_edit(TGlobal& program, TProjekt& project, TDict_item& type, QWidget* owner = nullptr);
    // Within the list dialog: a new type, or one of its working types. listChanged refills the
    // list after "OK&+Add".
    Tf_slov_edit(TGlobal& program, TProjekt& project, DictListLogic& list, std::function<void()> listChanged,
                 QWidget* owner = nullptr);
    Tf_slov_edit(TGlobal& program, TProjekt& project, TDict_item& type, DictListLogic& list,
                 std::function<void()> listChanged, QWidget* owner = nullptr);
    ~Tf_slov_edit() override;

    DictItemLogic& Logic() { return *logic_; }
    QTabWidget* Pages() const { return pages_; }

    // The buttons' actions.
    void Ok();
    void OkAndAdd();
    void ShowUsedIn();

protected:
    void done(int result) override;

private:
    void Build();
    void LoadControls();
    // The controls into the logic's form and the working copy's user fields.
    void PushControls();
    void UpdateTypeControls();
    void DataTypeChosen(int index);
    void NameEdited();

    TGlobal& program_;
    TProjekt& project_;
    std::unique_ptr<DictItemLogic> logic_;
    std::function<void()> listChanged_;
    TypedText typed_;
    QTabWidget* pages_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* physicalName_ = nullptr;
    QComboBox* dataType_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* scale_ = nullptr;
    QLineEdit* check_ = nullptr;
    QLineEdit* default_ = nullptr;
    QLineEdit* def_ = nullptr;
    QLineEdit* def2_ = nullptr;
    QLineEdit* userType_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    std::unique_ptr<TUVEdit> userFields_;
    QPushButton* okAdd_ = nullptr;
    bool filling_ = false;
};

}  // namespace zentaro
