#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editors/logic/todo/ToDoFilter.h"
#include "shell/forms/TForm_predek_edit.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace zentaro {

class TGlobal;
class TToDoItem;
class TUVEdit;

// "To-Do Item": one note on a working copy; a new one (note nullptr) is attached to the list's
// object and appended to the model's notes on OK. The owner and category combos offer their 12
// most recent values, kept with the active page in the form section "ToDoItem".
class Tf_ToDoItem : public TForm_predek_edit {
    Q_OBJECT

public:
    Tf_ToDoItem(TGlobal& program, TProjekt& project, TToDoItem* note, ToDoBinding binding, QWidget* owner = nullptr);
    ~Tf_ToDoItem() override;

    QPlainTextEdit* Text() const { return text_; }
    QDoubleSpinBox* Priority() const { return priority_; }
    QComboBox* Owner() const { return owner_; }
    QComboBox* Category() const { return category_; }
    QCheckBox* Done() const { return done_; }

protected:
    void ShowObject() override;
    void StoreObject() override;
    void CopyToWorking() override;

private:
    TToDoItem& Working() const;
    void LoadRecent(QComboBox& combo, const std::string& prefix);
    void SaveRecent(const QComboBox& combo, const std::string& prefix) const;
    // The value on top of the combo's recent values, which are saved.
    void RememberIn(QComboBox& combo, const std::string& prefix, const std::string& value);

    TGlobal& program_;
    ToDoBinding binding_;
    QTabWidget* pages_;
    QPlainTextEdit* text_;
    QDoubleSpinBox* priority_;
    QComboBox* owner_;
    QComboBox* category_;
    QLabel* date_;
    QCheckBox* done_;
    std::unique_ptr<TUVEdit> userFields_;
};

}  // namespace zentaro
