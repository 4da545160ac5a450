#pragma once

#include <QTableWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zentaro {

// A read-only grid of whole rows whose rows the user drags to other places: the owner moves its
// objects and fills the grid again. Without onRowMoved the rows stay where they are. Tab leaves
// the grid.
class RowDragGrid : public QTableWidget {
    Q_OBJECT

public:
    RowDragGrid(const QStringList& headers, const char* name, QWidget* parent = nullptr);

    // Row i shows i + 1 and the two texts of its entry; an empty list shows one empty row.
    void ShowNumberedRows(const std::vector<std::array<std::string, 2>>& rows);

    // The row pressed on was released over the row `to`.
    std::function<void(int from, int to)> onRowMoved;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int RowAtOrLast(const QPoint& at) const;

    int pressedRow_ = -1;
    QPoint pressedAt_;
    bool dragging_ = false;
};

}  // namespace zentaro
