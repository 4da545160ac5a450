/*
 * Paints a cell of the rights grid in two layers: the standard delegate first, then a check box
 * whose state comes from the row that the callback supplies.
 */
#include "editors/users/PermissionDelegate.h"

#include <QPainter>

#include "editors/logic/users/PermissionGrid.h"

namespace zentaro {

void PermissionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const TUserPermiss* row = rowOf_(index.row());
    // A row without a permission object keeps only the standard painting.
    if (row == nullptr) {
        return;
    }
    const PermissionMark mark = PermissionCellMark(*row, index.column());
    if (mark == PermissionMark::None) {
        return;
    }
    // The view draws its other cells with the same painter, so pen, brush and antialiasing have to
    // be put back.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect box(option.rect.left() + 2, option.rect.top() + 1, 12, 12);
    painter->setPen(QPen(Qt::darkGray, 1));
    painter->setBrush(Qt::white);
    painter->drawRect(box);
    if (mark == PermissionMark::Granted) {
        painter->setPen(QPen(Qt::darkGreen, 2));
        painter->drawPolyline(
            QPolygon({box.topLeft() + QPoint(2, 6), box.topLeft() + QPoint(5, 9), box.topLeft() + QPoint(10, 3)}));
    }
    painter->restore();
}

}  // namespace zentaro
