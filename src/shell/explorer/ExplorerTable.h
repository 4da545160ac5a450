#pragma once

#include <QTableView>
#include <vector>

#include "shell/logic/explorer/ExplorerGrids.h"

namespace zentaro {

class ExplorerTableModel;
class TBase;
class TProjekt;

// An object table of the explorer, shown and addressed as the string grids of the list dialogs
// (TImpGrid): (column, row) with row 0 the header and grid row r the table's row r - 1, the row
// number column fixed, columns 1 onwards sharing the client width by their design widths, the row
// height following the font. Its cells are the table model's, made as they are shown.
class ExplorerTable : public QTableView {
    Q_OBJECT

public:
    ExplorerTable(const TProjekt& model, ExplorerGrid grid, QWidget* parent = nullptr);

    ExplorerTableModel& Rows() const { return *rows_; }
    int RowCount() const;
    int ColCount() const;
    QString Cell(int column, int row) const;
    // The object of the row's fixed cell; nullptr in other columns.
    TBase* Object(int column, int row) const;
    // The grid row of the current cell; 1 when there is none.
    int CurrentGridRow() const;
    // Unlike the calls above, row is the table model's row (grid row - 1), as QTableWidget's is.
    void setCurrentCell(int row, int column);
    // The row height: 1.2 times the height of "HIY" in the table's font.
    void AdjustRowHeight();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ExplorerTableModel* rows_;
    std::vector<int> designWidths_;
};

}  // namespace zentaro
