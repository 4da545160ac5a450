#pragma once

#include <QStyledItemDelegate>

namespace zentaro {

class RelationKeyMap;

// The in-place drop-down of the key mapping's "New FK" column: the child's attributes, the row's
// new attribute selected; a choice goes to the mapping at once. A row's position in the mapping
// is its first column's Qt::UserRole.
class KeyChoiceDelegate : public QStyledItemDelegate {
public:
    KeyChoiceDelegate(RelationKeyMap& map, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    RelationKeyMap& map_;
};

}  // namespace zentaro
