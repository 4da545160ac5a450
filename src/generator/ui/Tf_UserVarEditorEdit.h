#pragma once

#include "generator/manager/UserEditorForm.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace zentaro {

class TUserEdit;
class UiPrompt;

// The "User-defined editor" dialog on a working copy of a user editor: the controls hold a
// detached form of it, OK checks them and writes them back, Cancel leaves the copy as it was.
class Tf_UserVarEditorEdit : public TForm_predek {
    Q_OBJECT

public:
    // newEditor: "Owner" can be chosen.
    Tf_UserVarEditorEdit(const GlobalSettings& settings, UiPrompt& prompt, TUserEdit& copy, bool newEditor,
                         QWidget* owner = nullptr);

    UserEditorFields Fields() const;
    void SetFields(const UserEditorFields& fields);
    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* ItemsEdit() const { return items_; }
    QComboBox* OwnerBox() const { return owner_; }
    QComboBox* TypeBox() const { return type_; }
    // OK: the first problem is shown, its control gets the focus and the dialog stays.
    void Ok();

private:
    UiPrompt& prompt_;
    TUserEdit& copy_;
    QLineEdit* name_;
    QLineEdit* caption_;
    QLineEdit* order_;
    QLineEdit* width_;
    QComboBox* type_;
    QComboBox* level_;
    QComboBox* owner_;
    QLineEdit* default_;
    QCheckBox* enabled_;
    QLabel* itemsLabel_;
    QLineEdit* items_;
};

}  // namespace zentaro
