#include "shell/forms/TForm_predek_edit.h"

#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/logic/forms/EditListLogic.h"
#include "shell/logic/forms/FormHelpers.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro {

TForm_predek_edit::TForm_predek_edit(TGlobal& program, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      logic_(std::make_unique<EditFormLogic>(static_cast<EditFormView&>(*this), program.GetPrompt(),
                                             program.ConfirmDiscardEnabled)) {}

TForm_predek_edit::TForm_predek_edit(TGlobal& program, QWidget* owner, ListDialog)
    : TForm_predek(program.Settings, owner),
      logic_(std::make_unique<EditListLogic>(static_cast<EditFormView&>(*this), program.GetPrompt(),
                                             program.ConfirmDiscardEnabled)) {}

TForm_predek_edit::~TForm_predek_edit() = default;

void TForm_predek_edit::CreatePlain() {
    logic_->StartPlain();
}

void TForm_predek_edit::CreateNew(TNewList<TBase>* targetList, TListCleared* modelList, TProjekt* project,
                                  AcceptedHandler onAccepted) {
    project_ = project;
    EditFormLogic::AcceptedHandler handler;
    if (onAccepted) {
        handler = [this, onAccepted = std::move(onAccepted)] { onAccepted(*this); };
    }
    logic_->StartNew(targetList, modelList, project, std::move(handler));
}

void TForm_predek_edit::CreateEdit(TBase* object, TNewList<TBase>* targetList, TListCleared* modelList,
                                   TProjekt* project, AcceptedHandler onAccepted) {
    project_ = project;
    EditFormLogic::AcceptedHandler handler;
    if (onAccepted) {
        handler = [this, onAccepted = std::move(onAccepted)] { onAccepted(*this); };
    }
    logic_->StartEdit(object, targetList, modelList, project, std::move(handler));
}

void TForm_predek_edit::Accept() {
    if (logic_->Accept()) {
        done(QDialog::Accepted);
    }
}

void TForm_predek_edit::AcceptAndNew() {
    logic_->AcceptAndNew();
}

void TForm_predek_edit::Cancel() {
    logic_->Cancel();
    done(QDialog::Rejected);
}

void TForm_predek_edit::Commit() {
    logic_->CommitObject();
}

void TForm_predek_edit::CopyToWorking() {
    logic_->CopyObjectToWorking();
}

void TForm_predek_edit::done(int result) {
    if (!logic_->MayClose()) {
        return;
    }
    TForm_predek::done(logic_->Accepted() ? QDialog::Accepted : result);
}

void TForm_predek_edit::FillGrid(TImpGrid& grid, const TNewList<TBase>& list) {
    grid.SetRowCount(GridRowCount(list));
    const std::vector<TBase*> rows = GridRowObjects(list);
    if (rows.empty()) {
        grid.SetObject(0, 1, nullptr);
        for (int c = 0; c < grid.ColCount(); ++c) {
            grid.SetCell(c, 1, QString());
        }
        return;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid.SetCell(0, row, QString::number(row));
        grid.SetObject(0, row, rows[i]);
        FillGridRow(grid, row, *rows[i]);
    }
}

}  // namespace zentaro
