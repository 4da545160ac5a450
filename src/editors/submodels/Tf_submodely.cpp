/*
 * Lists the submodels in a one-column grid and opens the submodel editor for adding and editing.
 * The changes gather in SubmodelListLogic, and the caller commits them after the dialog was
 * accepted. Add, Edit and Delete change the logic first and then call FillGrid, because the grid
 * holds only a copy of the names. The current grid row doubles as the index into
 * logic_.Submodels(), so both must stay in the same order.
 */
#include "editors/submodels/Tf_submodely.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <algorithm>

#include "diagram/qt/QtConversions.h"
#include "editors/common/NamedControls.h"
#include "editors/submodels/Tf_submodely_edit.h"
#include "model/objects/TSubmodel.h"
#include "project/settings/TGlobal.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro {

Tf_submodely::Tf_submodely(TGlobal& program, TProjekt& project, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      logic_(project, program.ConfirmDiscardEnabled),
      grid_(new TImpGrid(this)) {
    setWindowTitle("Submodels");
    setObjectName("f_submodely");
    grid_->setObjectName("g_submodely");
    grid_->SetColCount(1);
    grid_->SetHeaderCol({"Submodel"});
    grid_->ApplyHeaderCol();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (CurrentIndex() >= 0) {
            Edit();
        }
    });

    auto* side = new QDialogButtonBox(Qt::Vertical, this);
    connect(NamedButton(*side, "&Add", "b_add"), &QPushButton::clicked, this, &Tf_submodely::Add);
    connect(NamedButton(*side, "&Edit", "b_edit"), &QPushButton::clicked, this, &Tf_submodely::Edit);
    connect(NamedButton(*side, "&Delete", "b_delete"), &QPushButton::clicked, this, &Tf_submodely::Delete);
    connect(NamedButton(*side, "&OK", "b_ok"), &QPushButton::clicked, this, &Tf_submodely::Ok);
    connect(NamedButton(*side, "&Cancel", "b_cancel"), &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(side);
    resize(360, 300);
    FillGrid();
}

// SetCell counts the first submodel as row 1, while currentRow() counts it as row 0. With three
// submodels, 4 rows are requested and the names go to cell rows 1 to 3; CurrentIndex later reads
// them as 0 to 2. With none, 2 rows are requested and cell row 1 is blanked, so no old name stays
// behind.
void Tf_submodely::FillGrid() {
    const int row = grid_->currentRow();
    const auto& submodels = logic_.Submodels();
    grid_->SetRowCount(std::max<int>(2, static_cast<int>(submodels.size()) + 1));
    grid_->SetCell(0, 1, QString());
    for (size_t i = 0; i < submodels.size(); ++i) {
        grid_->SetCell(0, static_cast<int>(i) + 1, ToQString(submodels[i]->NAME));
    }
    // The remembered row may be -1 on the first fill or past the end after a deletion; clamping
    // moves it to the nearest existing row.
    grid_->setCurrentCell(std::clamp(row, 0, grid_->rowCount() - 1), 0);
}

int Tf_submodely::CurrentIndex() const {
    const int row = grid_->currentRow();
    return row >= 0 && row < static_cast<int>(logic_.Submodels().size()) ? row : -1;
}

// The editor refers to the new submodel, so this method owns it until the editor was accepted and
// its copy committed, and only then moves it into the list. After a cancel it is destroyed here
// and the list stays as it was.
void Tf_submodely::Add() {
    std::unique_ptr<TSubmodel> submodel = logic_.NewSubmodel();
    Tf_submodely_edit editor(program_, project_, logic_, *submodel, std::nullopt, true, this);
    editor.exec();
    if (editor.Accepted()) {
        editor.Logic().Commit();
        logic_.EditorClosed(editor.Changed());
        logic_.Add(std::move(submodel));
        FillGrid();
        // FillGrid went back to the earlier row, so the last row, taken to be the new submodel, is
        // selected afterwards.
        grid_->setCurrentCell(static_cast<int>(logic_.Submodels().size()) - 1, 0);
    }
}

void Tf_submodely::Edit() {
    const int index = CurrentIndex();
    if (index < 0) {
        return;
    }
    Tf_submodely_edit editor(program_, project_, logic_, *logic_.Submodels()[index], std::nullopt, true, this);
    editor.exec();
    if (editor.Accepted()) {
        editor.Logic().Commit();
    }
    logic_.EditorClosed(editor.Changed());
    FillGrid();
}

void Tf_submodely::Delete() {
    const int index = CurrentIndex();
    if (index >= 0) {
        logic_.Delete(static_cast<size_t>(index));
    }
    FillGrid();
}

void Tf_submodely::Ok() {
    if (logic_.Ok()) {
        accept();
    }
}

// The logic decides, not the given result: a refused MayClose() returns without calling the base,
// which keeps the dialog open. Ok() comes through here as well, by way of accept().
void Tf_submodely::done(int result) {
    if (!logic_.MayClose()) {
        return;
    }
    TForm_predek::done(logic_.Accepted() ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace zentaro
