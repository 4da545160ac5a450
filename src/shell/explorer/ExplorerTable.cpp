/*
 * A table view that translates between grid coordinates, where row 0 is the header, and the rows
 * of its ExplorerTableModel. The model supplies cells and objects, while the view keeps the design
 * widths and shares them out again at each resize.
 */
#include "shell/explorer/ExplorerTable.h"

#include <QHeaderView>

#include "shell/explorer/ExplorerTableModel.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro {

ExplorerTable::ExplorerTable(const TProjekt& model, ExplorerGrid grid, QWidget* parent)
    : QTableView(parent),
      rows_(new ExplorerTableModel(model, grid, palette().button(), this)),
      designWidths_(GridLayout(grid).widths) {
    setModel(rows_);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < static_cast<int>(designWidths_.size()); ++c) {
        // Columns exist only after setModel, so widths cannot be set earlier.
        setColumnWidth(c, designWidths_[static_cast<size_t>(c)]);
    }
    ShareGridWidth(*this, designWidths_);
}

int ExplorerTable::RowCount() const {
    // The header counts as a row: 5 model rows give 6.
    return rows_->rowCount() + 1;
}

int ExplorerTable::ColCount() const {
    return rows_->columnCount();
}

QString ExplorerTable::Cell(int column, int row) const {
    if (row == 0) {
        return rows_->headerData(column, Qt::Horizontal).toString();
    }
    return rows_->index(row - 1, column).data().toString();
}

TBase* ExplorerTable::Object(int column, int row) const {
    return column == 0 && row > 0 ? rows_->Object(row - 1) : nullptr;
}

int ExplorerTable::CurrentGridRow() const {
    // Without a current cell this names the first data row, so a caller that passes it to Object()
    // gets that row's object.
    return currentIndex().isValid() ? currentIndex().row() + 1 : 1;
}

void ExplorerTable::setCurrentCell(int row, int column) {
    setCurrentIndex(rows_->index(row, column));
}

void ExplorerTable::AdjustRowHeight() {
    AdjustGridRowHeight(*this);
}

void ExplorerTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    ShareGridWidth(*this, designWidths_);
}

}  // namespace zentaro
