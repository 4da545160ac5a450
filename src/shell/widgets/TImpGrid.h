#pragma once

#include <QColor>
#include <QStringList>
#include <QTableWidget>
#include <vector>

namespace zentaro {

class TBase;

// A grid's row height: 1.2 times the height of "HIY" in its font.
void AdjustGridRowHeight(QTableView& grid);
// Columns 1 onwards of a grid share the client width beside column 0 by their design widths (one
// per column, column 0's included).
void ShareGridWidth(QTableView& grid, const std::vector<int>& designWidths);

// A string grid with a header row and a fixed first column, whose header texts and design column
// widths are set as lists, whose columns 1 onwards can share the client width in proportion to
// their design widths, and whose row height follows the font.
//
// Cells are addressed as (column, row) with row 0 the header row, as the list dialogs fill them:
// row 0 is the table's horizontal header, column 0 a read-only column of row numbers, and grid row
// r the table's row r - 1. An object can be attached to any cell.
class TImpGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit TImpGrid(QWidget* parent = nullptr);

    // Counts with the header row and the fixed column; at least 1 row (the header) and 1 column.
    int RowCount() const { return rowCount() + 1; }
    void SetRowCount(int rows);
    int ColCount() const { return columnCount(); }
    void SetColCount(int columns);

    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    // The background of a cell below the header row, its text then black; an invalid colour
    // gives the cell the grid's own background back.
    void SetCellColor(int column, int row, const QColor& color);
    QColor CellColor(int column, int row) const;
    TBase* Object(int column, int row) const;
    void SetObject(int column, int row, TBase* object);
    // The grid row of the current cell; 1 when there is none and the grid has rows.
    int CurrentGridRow() const;

    bool AutoResize() const { return autoResize_; }
    void SetAutoResize(bool on);
    const QStringList& HeaderCol() const { return headerCol_; }
    void SetHeaderCol(const QStringList& texts);
    const QStringList& HeaderRow() const { return headerRow_; }
    void SetHeaderRow(const QStringList& texts);
    const QStringList& ColWidth() const { return colWidth_; }
    // Raises EConvertError for an entry that is no integer.
    void SetColWidth(const QStringList& widths);

    void ApplyHeaderCol();
    void ApplyHeaderRow();
    void ApplyColWidth();
    // Empties every cell, the header row included, with the objects attached to them.
    void ClearCells();
    // The row height: 1.2 times the height of "HIY" in the grid's font.
    void AdjustRowHeight();
    // The design width of a column: its entry of ColWidth, or the default column width.
    int DesignWidth(int column) const;
    // Columns 1 onwards share the client width beside column 0 by their design widths.
    void ResizeColumns();

signals:
    // The column widths changed.
    void ColSizeChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableWidgetItem* ItemAt(int column, int row, bool create);

    bool autoResize_ = false;
    QStringList headerCol_;
    QStringList headerRow_;
    QStringList colWidth_;
};

}  // namespace zentaro
