/*
 * Lets the user drag a row with the left button, and reports the move instead of making it. A
 * press records the row and position, moves beyond the drag distance start the drag and let the
 * selection follow the mouse, and the release calls onRowMoved or puts the selection back.
 */
#include "editors/common/RowDragGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include "diagram/qt/QtConversions.h"

namespace zentaro {

RowDragGrid::RowDragGrid(const QStringList& headers, const char* name, QWidget* parent)
    : QTableWidget(0, static_cast<int>(headers.size()), parent) {
    setObjectName(name);
    setHorizontalHeaderLabels(headers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing is edited in a cell: Tab goes on to the next control, not along the row.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(0, 32);
}

void RowDragGrid::ShowNumberedRows(const std::vector<std::array<std::string, 2>>& rows) {
    // Drops the old items first, so the one row kept for an empty list shows no earlier texts.
    clearContents();
    setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        setItem(row, 1, new QTableWidgetItem(ToQString(rows[i][0])));
        setItem(row, 2, new QTableWidgetItem(ToQString(rows[i][1])));
    }
}

// Below the last row counts as the last row, so with 5 rows a drop in the empty space gives 4.
// Above the first row, where y is negative, the answer stays -1 and the drop is void.
int RowDragGrid::RowAtOrLast(const QPoint& at) const {
    const int row = rowAt(at.y());
    return row >= 0 || at.y() < 0 ? row : rowCount() - 1;
}

void RowDragGrid::mousePressEvent(QMouseEvent* event) {
    // Another button, or a press below the rows, stores -1, which keeps mouseMoveEvent from
    // starting a drag.
    pressedRow_ = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint().y()) : -1;
    pressedAt_ = event->position().toPoint();
    dragging_ = false;
    QTableWidget::mousePressEvent(event);
}

void RowDragGrid::mouseMoveEvent(QMouseEvent* event) {
    if (pressedRow_ < 0 || !onRowMoved || !(event->buttons() & Qt::LeftButton)) {
        QTableWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // Small movements during a click stay below Qt's drag distance and leave the row where it is.
    // They are not passed to the base class either, which would otherwise extend its own selection
    // handling.
    if (!dragging_ && (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
        viewport()->setCursor(Qt::DragMoveCursor);
    }
    if (dragging_) {
        // The selection shows where the row would go.
        const int over = RowAtOrLast(at);
        if (over >= 0) {
            setCurrentCell(over, std::max(0, currentColumn()));
        }
    }
}

void RowDragGrid::mouseReleaseEvent(QMouseEvent* event) {
    // The drag state is copied and cleared before the hook runs, so the grid is already at rest
    // when the owner refills it.
    const int from = pressedRow_;
    const bool dragged = dragging_;
    pressedRow_ = -1;
    dragging_ = false;
    if (!dragged) {
        QTableWidget::mouseReleaseEvent(event);
        return;
    }
    viewport()->unsetCursor();
    const int to = RowAtOrLast(event->position().toPoint());
    if (to >= 0 && to != from) {
        // Dragging the second row onto the fourth calls onRowMoved(1, 3). The hook is known to be
        // set, since mouseMoveEvent starts no drag without it.
        onRowMoved(from, to);
    } else {
        setCurrentCell(from, std::max(0, currentColumn()));
    }
}

}  // namespace zentaro
