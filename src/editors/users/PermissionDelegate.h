#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace zentaro {

class TUserPermiss;

// Paints the rights columns of the rights grid: a tick in a box for a granted right, an empty box
// for one not granted, nothing where the object type has no such right.
class PermissionDelegate : public QStyledItemDelegate {
public:
    using RowOf = std::function<const TUserPermiss*(int row)>;
    PermissionDelegate(RowOf rowOf, QObject* parent) : QStyledItemDelegate(parent), rowOf_(std::move(rowOf)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    RowOf rowOf_;
};

}  // namespace zentaro
