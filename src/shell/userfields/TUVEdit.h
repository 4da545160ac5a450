#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "shell/logic/userfields/UserFields.h"

class QScrollArea;
class QWidget;

namespace zentaro {

class TGlobal;
class TListVars;
class TProjekt;

// The user-defined fields of one object kind on an editor dialog: one labelled control per field
// that the object's model defines for the kind, laid out top-down in a scroll box, filled from the
// object's user variables and written back to them. The controls belong to the scroll box.
class TUVEdit {
public:
    struct Control {
        QWidget* widget;  // a QLineEdit, QCheckBox or QComboBox
        UserField field;
        QString shown = {};  // the value the control was filled with
    };

    // kind is a UserEditLevel; model is the edited object's own model.
    TUVEdit(QScrollArea& scrollBox, uint8_t kind, const TProjekt& model);
    TUVEdit(const TUVEdit&) = delete;
    TUVEdit& operator=(const TUVEdit&) = delete;

    // Replaces every control by those of the model's current fields, with the variables' values.
    void BuildControls(TListVars& vars);
    // The edits and check boxes again from the variables (lists are left as they are).
    void LoadValues(TListVars& vars);
    // Every control's value into the variable of its field's NAME; a control that still shows
    // the default it was filled with for a variable the object lacks adds no variable.
    void StoreValues(TListVars& vars) const;
    // Removes the controls and their labels.
    void ClearControls();
    // The variables as text lines in the modal text editor; after OK the controls are built anew
    // from the edited lines. Answers whether OK was pressed.
    bool EditAsText(TGlobal& program, QWidget* form, TListVars& vars);
    // EditAsText while the Ctrl key is held.
    bool EditAsTextIfCtrl(TGlobal& program, QWidget* form, TListVars& vars);

    const std::vector<Control>& Controls() const { return controls_; }
    uint8_t Kind() const { return kind_; }

private:
    QWidget& Content();
    static QString ValueOf(const Control& control);

    QScrollArea& scrollBox_;
    uint8_t kind_;
    const TProjekt& model_;
    std::vector<Control> controls_;
};

}  // namespace zentaro
