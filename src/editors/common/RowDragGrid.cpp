#include "editors/common/RowDragGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

namespace zentaro {

RowDragGrid::RowDragGrid(const QStringList& headers, const char* name, QWidget* parent)
    : QTableWidget(0, static_cast<int>(headers.size()), parent) {
    setObjectName(name);
    setHorizontalHeaderLabels(headers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(0, 32);
}

int RowDragGrid::RowAtOrLast(const QPoint& at) const {
    const int row = rowAt(at.y());
    return row >= 0 || at.y() < 0 ? row : rowCount() - 1;
}

void RowDragGrid::mousePressEvent(QMouseEvent* event) {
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
        onRowMoved(from, to);
    } else {
        setCurrentCell(from, std::max(0, currentColumn()));
    }
}

}  // namespace zentaro
