/*
 * Maps grid coordinates, where row 0 is the header, onto a QTableWidget whose header is no row of
 * its own, and shares the width among the columns. Texts, colours and objects of cells go through
 * ItemAt, which turns a grid row into a table row and creates items on demand. Header texts and
 * design widths are kept as lists, so that a change of the row or column count can write the
 * header texts again. Widths come straight from the list or from ResizeColumns, which also runs on
 * every resize while autoResize_ is on.
 */
#include "shell/widgets/TImpGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>
#include <vector>

#include "model/common/Text.h"
#include "shell/logic/grid/GridArithmetic.h"

namespace zentaro {

namespace {

constexpr int kObjectRole = Qt::UserRole + 1;

std::vector<std::string> ToStrings(const QStringList& texts) {
    std::vector<std::string> strings;
    for (const QString& text : texts) {
        strings.push_back(text.toStdString());
    }
    return strings;
}

}  // namespace

void AdjustGridRowHeight(QTableView& grid) {
    QHeaderView& rows = *grid.verticalHeader();
    const int height = RowHeightForTextHeight(QFontMetrics(grid.font()).height());
    // The header allows no section below its minimum, so a small font has to lower that first; it
    // is never raised here.
    rows.setMinimumSectionSize(std::min(rows.minimumSectionSize(), height));
    rows.setDefaultSectionSize(height);
}

void ShareGridWidth(QTableView& grid, const std::vector<int>& designWidths) {
    const std::vector<int> widths =
        ProportionalColumnWidths(grid.columnWidth(0), grid.viewport()->width(), designWidths);
    for (size_t i = 0; i < widths.size(); ++i) {
        // The result starts at column 1: widths[0] belongs to column 1, and column 0 keeps its
        // width.
        grid.setColumnWidth(static_cast<int>(i) + 1, widths[i]);
    }
}

TImpGrid::TImpGrid(QWidget* parent) : QTableWidget(1, 2, parent) {
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths set in code resize sections too, so one ResizeColumns can emit ColSizeChanged several
    // times.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { emit ColSizeChanged(); });
}

void TImpGrid::SetRowCount(int rows) {
    // SetRowCount(5) makes four table rows; 1 or less leaves the header alone.
    setRowCount(std::max(0, rows - 1));
    ApplyHeaderRow();
}

void TImpGrid::SetColCount(int columns) {
    setColumnCount(std::max(1, columns));
    ApplyHeaderCol();
}

// Answers null outside the grid, and for a cell without an item unless create is set. The const
// readers pass false, so their const_cast changes nothing. The table owns the items made here.
QTableWidgetItem* TImpGrid::ItemAt(int column, int row, bool create) {
    if (column < 0 || column >= columnCount() || row < 0 || row >= RowCount()) {
        return nullptr;
    }
    QTableWidgetItem* found = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    if (found == nullptr && create) {
        found = new QTableWidgetItem;
        if (row == 0) {
            setHorizontalHeaderItem(column, found);
        } else {
            if (column == 0) {
                // The fixed column: row numbers, never edited.
                found->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                found->setBackground(palette().button());
            }
            setItem(row - 1, column, found);
        }
    }
    return found;
}

QString TImpGrid::Cell(int column, int row) const {
    const QTableWidgetItem* found = const_cast<TImpGrid*>(this)->ItemAt(column, row, false);
    return found != nullptr ? found->text() : QString();
}

void TImpGrid::SetCell(int column, int row, const QString& text) {
    if (QTableWidgetItem* target = ItemAt(column, row, true)) {
        target->setText(text);
    }
}

void TImpGrid::SetCellColor(int column, int row, const QColor& color) {
    if (row == 0) {
        return;
    }
    if (QTableWidgetItem* target = ItemAt(column, row, true)) {
        if (color.isValid()) {
            target->setBackground(color);
            target->setForeground(QColor(Qt::black));
        } else {
            // Column 0 goes back to the button brush ItemAt gave it, other columns to no brush,
            // which CellColor reports as an invalid colour.
            target->setBackground(column == 0 ? palette().button() : QBrush());
            target->setForeground(QBrush());
        }
    }
}

QColor TImpGrid::CellColor(int column, int row) const {
    const QTableWidgetItem* found = row > 0 ? const_cast<TImpGrid*>(this)->ItemAt(column, row, false) : nullptr;
    return found != nullptr && found->background().style() != Qt::NoBrush ? found->background().color() : QColor();
}

TBase* TImpGrid::Object(int column, int row) const {
    const QTableWidgetItem* found = const_cast<TImpGrid*>(this)->ItemAt(column, row, false);
    return found != nullptr ? static_cast<TBase*>(found->data(kObjectRole).value<void*>()) : nullptr;
}

void TImpGrid::SetObject(int column, int row, TBase* object) {
    if (QTableWidgetItem* target = ItemAt(column, row, true)) {
        // The cell holds a bare pointer and the grid never deletes the object. It is stored as a
        // TBase* turned void*, which is what Object casts back to.
        target->setData(kObjectRole, QVariant::fromValue(static_cast<void*>(object)));
    }
}

int TImpGrid::CurrentGridRow() const {
    if (rowCount() == 0) {
        return 0;
    }
    // Table row 2 is grid row 3; without table rows the answer is 0, the header row.
    return currentRow() >= 0 ? currentRow() + 1 : 1;
}

void TImpGrid::SetAutoResize(bool on) {
    autoResize_ = on;
    if (on) {
        ResizeColumns();
    }
}

void TImpGrid::SetHeaderCol(const QStringList& texts) {
    headerCol_ = texts;
    ApplyHeaderCol();
    viewport()->update();
}

void TImpGrid::SetHeaderRow(const QStringList& texts) {
    headerRow_ = texts;
    ApplyHeaderRow();
    viewport()->update();
}

void TImpGrid::SetColWidth(const QStringList& widths) {
    colWidth_ = widths;
    ApplyColWidth();
    viewport()->update();
}

void TImpGrid::ApplyHeaderCol() {
    for (int c = 0; c < columnCount(); ++c) {
        SetCell(c, 0, c < headerCol_.size() ? headerCol_[c] : QString());
    }
}

void TImpGrid::ApplyHeaderRow() {
    for (int r = 1; r < RowCount(); ++r) {
        // Grid row 1 takes the first text. Rows past the end of the list are blanked, which also
        // overwrites a text that SetCell put in column 0.
        SetCell(0, r, r - 1 < headerRow_.size() ? headerRow_[r - 1] : QString());
    }
}

void TImpGrid::ApplyColWidth() {
    for (int c = 0; c < std::min<int>(columnCount(), static_cast<int>(colWidth_.size())); ++c) {
        setColumnWidth(c, StrToInt(colWidth_[c].toStdString()));
    }
}

void TImpGrid::ClearCells() {
    for (int c = 0; c < columnCount(); ++c) {
        for (int r = 0; r < RowCount(); ++r) {
            if (QTableWidgetItem* found = ItemAt(c, r, false)) {
                // The items stay, and with them their colours and flags. The header lists stay
                // too, so the next SetRowCount or SetColCount writes their texts back.
                found->setText(QString());
                found->setData(kObjectRole, QVariant());
            }
        }
    }
}

void TImpGrid::AdjustRowHeight() {
    AdjustGridRowHeight(*this);
}

int TImpGrid::DesignWidth(int column) const {
    return zentaro::DesignWidth(ToStrings(colWidth_), column, horizontalHeader()->defaultSectionSize());
}

void TImpGrid::ResizeColumns() {
    if (columnCount() <= 1) {
        return;
    }
    std::vector<int> design;
    for (int c = 0; c < columnCount(); ++c) {
        // Column 0 is included although it gets no share, because ShareGridWidth expects one entry
        // per column.
        design.push_back(DesignWidth(c));
    }
    ShareGridWidth(*this, design);
}

void TImpGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    if (autoResize_) {
        ResizeColumns();
    }
}

}  // namespace zentaro
