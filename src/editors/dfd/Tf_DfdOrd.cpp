/*
 * Lets the user reorder the processes of one level by dragging rows. ProcessOrder holds the order
 * and does the swapping and numbering, while the grid just displays it, so a change goes to order_
 * first and Fill then redraws the rows from it. There is no OK: Exit closes the window and takes
 * nothing back.
 */
#include "editors/dfd/Tf_DfdOrd.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/common/NamedControls.h"
#include "editors/common/RowDragGrid.h"
#include "editors/logic/dfd/DfdEditors.h"
#include "model/objects/TProces.h"
#include "project/settings/TGlobal.h"

namespace zentaro {

Tf_DfdOrd::Tf_DfdOrd(TGlobal& program, TProjekt& project, int32_t level, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      order_(std::make_unique<ProcessOrder>(project, level)),
      grid_(new RowDragGrid({"", "Name", "Initial order"}, "g_procs", this)) {
    setWindowTitle("Process order");
    setObjectName("f_DfdOrd");
    grid_->setColumnWidth(1, 220);
    // A drag swaps two rows and does not insert: dragging the first of A, B, C onto the third
    // gives C, B, A. The current cell is set after Fill, so that the selection follows the dragged
    // process to its new row.
    grid_->onRowMoved = [this](int from, int to) {
        order_->Swap(from, to);
        Fill();
        grid_->setCurrentCell(to, 1);
    };
    auto* buttons = new QDialogButtonBox(this);
    connect(NamedButton(*buttons, "Recalculate", "b_recalculate"), &QPushButton::clicked, this,
            &Tf_DfdOrd::Recalculate);
    connect(NamedButton(*buttons, "Exit", "b_exit"), &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(buttons);
    resize(420, 320);
    Fill();
}

// Defined here because ProcessOrder is an incomplete type in the header, and unique_ptr needs the
// full type to delete it.
Tf_DfdOrd::~Tf_DfdOrd() = default;

void Tf_DfdOrd::Fill() {
    std::vector<std::array<std::string, 2>> rows;
    for (const TProces* process : order_->Processes()) {
        rows.push_back({process->NAME, process->NumberText});
    }
    grid_->ShowNumberedRows(rows);
}

// The numbers shown are read from the processes, so the rows are filled again after the
// renumbering.
void Tf_DfdOrd::Recalculate() {
    order_->Recalculate();
    Fill();
}

void ShowProcessOrder(TGlobal& program, QWidget* owner, TProjekt& project, int32_t level) {
    Tf_DfdOrd order(program, project, level, owner);
    order.exec();
}

}  // namespace zentaro
