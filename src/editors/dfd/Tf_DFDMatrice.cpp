/*
 * Shows a read-only style summary of the model's data flows as a grid, with data stores across and
 * processes down. The constructor takes the finished table from BuildDataFlowTable and copies its
 * texts into the cells once, so the grid does not follow later changes of the project. The window
 * runs modally and its one button closes it.
 */
#include "editors/dfd/Tf_DFDMatrice.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "editors/common/NamedControls.h"
#include "editors/logic/dfd/DfdEditors.h"
#include "model/objects/TDataStore.h"
#include "model/objects/TProces.h"
#include "project/settings/TGlobal.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro {

// Row 0 holds the store names, row 1 their entities and column 0 the process names; the uses start
// at column 1, row 2. The header cells also carry pointers to the stores and processes, so these
// must outlive the grid.
Tf_DFDMatrice::Tf_DFDMatrice(TGlobal& program, TProjekt& project, QWidget* owner)
    : TForm_predek(program.Settings, owner), grid_(new TImpGrid(this)) {
    setObjectName("f_DFDMatrice");
    grid_->setObjectName("g1");
    const DataFlowTable table = BuildDataFlowTable(project);
    const int columns = static_cast<int>(table.stores.size());
    const int rows = static_cast<int>(table.processes.size());
    // Three stores and two processes give 4 columns and 4 rows. The minimum of 2 by 3 leaves one
    // blank column and row beside the headings when the model has no stores or processes.
    grid_->SetColCount(std::max(columns + 1, 2));
    grid_->SetRowCount(std::max(rows + 2, 3));
    for (int c = 0; c < columns; ++c) {
        grid_->SetCell(c + 1, 0, ToQString(table.stores[c]->NAME));
        grid_->SetObject(c + 1, 0, const_cast<TDataStore*>(table.stores[c]));
        grid_->SetCell(c + 1, 1, ToQString(table.entities[c]));
    }
    for (int r = 0; r < rows; ++r) {
        grid_->SetCell(0, r + 2, ToQString(table.processes[r]->NAME));
        grid_->SetObject(0, r + 2, const_cast<TProces*>(table.processes[r]));
        for (int c = 0; c < columns; ++c) {
            // The table is indexed by process first, the grid by column first.
            grid_->SetCell(c + 1, r + 2, ToQString(table.uses[r][c]));
        }
    }
    for (int c = 0; c < grid_->ColCount(); ++c) {
        grid_->setColumnWidth(c, 100);
    }
    grid_->AdjustRowHeight();
    auto* buttons = new QDialogButtonBox(this);
    connect(NamedButton(*buttons, "Cancel", "b_cancel"), &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(buttons);
    resize(560, 360);
}

void ShowDataFlowTable(TGlobal& program, QWidget* owner, TProjekt& project) {
    Tf_DFDMatrice table(program, project, owner);
    table.exec();
}

}  // namespace zentaro
