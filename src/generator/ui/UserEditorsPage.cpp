/*
 * Shows the user editors' working copies in a grid and passes the buttons' commands on to the
 * manager. Row 0 holds the headings, and each copy's row keeps a pointer to it in column 0, which
 * Edit and Delete read back to find their target. Whatever changes the copies has to call Fill
 * again, so that texts and pointers match the manager's list.
 */
#include "generator/ui/UserEditorsPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "generator/manager/TemplateManager.h"
#include "generator/ui/TemplatePropertiesForm.h"
#include "generator/ui/Tf_UserVarEditorEdit.h"
#include "model/common/Services.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro {

// The grid and the buttons start without a parent; adding them to the page's layout makes the page
// their owner.
UserEditorsPage::UserEditorsPage(TemplateManager& manager, const GlobalSettings& settings, UiPrompt& prompt,
                                 QWidget* parent)
    : QWidget(parent), manager_(manager), settings_(settings), prompt_(prompt), grid_(new TImpGrid) {
    grid_->setObjectName("editorsGrid");
    grid_->SetColCount(7);
    grid_->SetHeaderCol({"No.", "Variable", "Description", "Order", "Validity", "Datatype", "Owner"});
    grid_->SetColWidth({"30", "118", "118", "118", "118", "118", "118"});
    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* text, void (UserEditorsPage::*command)()) {
        auto* b = new QPushButton(text);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, command);
    };
    button("&Add", &UserEditorsPage::Add);
    button("&Edit", &UserEditorsPage::Edit);
    button("&Delete", &UserEditorsPage::Delete);
    buttons->addStretch();
    button("Apply", &UserEditorsPage::Apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    // The clicked cell's position is dropped: Edit works on the grid's current row.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Edit(); });
    Fill();
}

void UserEditorsPage::Fill() {
    const std::vector<TUserEdit*> rows = manager_.Editors().Rows();
    // One heading row plus one row per copy, but at least two: 3 copies give 4 rows, 0 copies give
    // 2, the second one blank.
    grid_->SetRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
    // Row 1 is emptied first because with no copies the loop below never reaches it, and it would
    // keep the pointer and texts of a copy that is gone.
    grid_->SetObject(0, 1, nullptr);
    for (int column = 0; column < grid_->ColCount(); ++column) {
        grid_->SetCell(column, 1, QString());
    }
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const std::vector<std::string> texts = UserEditorCopies::RowTexts(*rows[row], row + 1);
        for (int column = 0; column < static_cast<int>(texts.size()); ++column) {
            grid_->SetCell(column, row + 1, TemplateText(texts[column]));
        }
        grid_->SetObject(0, row + 1, rows[row]);
    }
}

TUserEdit* UserEditorsPage::CurrentCopy() const {
    // Null for a row without a copy, such as the blank row of an empty list; callers must test for
    // it.
    return dynamic_cast<TUserEdit*>(grid_->Object(0, grid_->CurrentGridRow()));
}

void UserEditorsPage::Add() {
    // The copy belongs to this method until the dialog is accepted; on cancel it is destroyed here
    // and the manager's list stays as it was.
    std::unique_ptr<TUserEdit> copy = manager_.Editors().NewCopy();
    Tf_UserVarEditorEdit dialog(settings_, prompt_, *copy, true, this);
    if (dialog.exec() == QDialog::Accepted) {
        manager_.Editors().Add(std::move(copy));
        Fill();
    }
    manager_.MarkUserDefinitionsChanged();
}

void UserEditorsPage::Edit() {
    TUserEdit* copy = CurrentCopy();
    if (copy == nullptr) {
        return;
    }
    if (const std::optional<std::string> refusal = UserEditorCopies::RefuseEdit(*copy)) {
        prompt_.Ask(*refusal, PromptIcon::Information, PromptButtons::Cancel);
    } else {
        Tf_UserVarEditorEdit dialog(settings_, prompt_, *copy, false, this);
        if (dialog.exec() == QDialog::Accepted) {
            copy->MarkModified();
        }
        Fill();
    }
    manager_.MarkUserDefinitionsChanged();
}

void UserEditorsPage::Delete() {
    if (TUserEdit* copy = CurrentCopy()) {
        if (manager_.Editors().Delete(*copy, prompt_)) {
            Fill();
        }
        manager_.MarkUserDefinitionsChanged();
    }
}

void UserEditorsPage::Apply() {
    manager_.Editors().Apply();
    manager_.MarkUserDefinitionsChanged();
}

}  // namespace zentaro
