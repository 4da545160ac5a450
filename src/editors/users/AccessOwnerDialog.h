#pragma once

#include <memory>

#include "editors/logic/users/AccessOwnerEdit.h"
#include "shell/forms/TForm_predek_edit.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;

namespace zentaro {

class TImpGrid;

// The editor of one user or role (the lists' owner type tells which) over the list dialog's
// working rights and memberships: names, "Generate", the rights grid, the membership check list,
// description and notes. Layout and page are kept under the given form section.
class AccessOwnerDialog : public TForm_predek_edit {
    Q_OBJECT

public:
    AccessOwnerDialog(TGlobal& program, TProjekt& project, AccessLists& lists, QWidget* owner = nullptr);
    ~AccessOwnerDialog() override;

    TImpGrid* Permissions() const { return permissions_; }
    QListWidget* Members() const { return members_; }
    AccessOwnerEdit& Edit() { return edit_; }
    // A click on a cell of the rights grid.
    void ToggleCell(int row, int column);

protected:
    void ShowObject() override;
    void StoreObject() override;
    bool CanAccept() override;
    void Commit() override;
    bool HasOwnChanges() override { return edit_.RowsOrLinesChanged(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadControls();
    void FillPermissions();

    TGlobal& program_;
    AccessOwnerEdit edit_;
    std::string section_;
    QTabWidget* pages_;
    QLineEdit* name_;
    QLineEdit* physicalName_;
    QCheckBox* generate_;
    TImpGrid* permissions_;
    QListWidget* members_;
    QPlainTextEdit* description_;
    QPlainTextEdit* notes_;
};

}  // namespace zentaro
