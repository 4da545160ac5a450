/*
 * Lets the user pick a row's new foreign key from a drop-down inside the tree. The combo lists
 * map_.Choices() in order, so its index is also the index that ChoiceOf returns and Choose takes.
 * A pick commits to the mapping first and then closes the editor.
 */
#include "editors/relationship/KeyChoiceDelegate.h"

#include <QComboBox>

#include "diagram/qt/QtConversions.h"
#include "editors/logic/relationship/RelationKeyMap.h"
#include "model/objects/TAtribut.h"

namespace zentaro {

namespace {

constexpr int kChoiceLines = 15;

// Any cell of the row will do as index. The first column must carry the number, since a missing
// one would read as 0.
size_t RowOf(const QModelIndex& index) {
    return index.siblingAtColumn(0).data(Qt::UserRole).toUInt();
}

}  // namespace

KeyChoiceDelegate::KeyChoiceDelegate(RelationKeyMap& map, QObject* parent) : QStyledItemDelegate(parent), map_(map) {}

QWidget* KeyChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->setObjectName("FkNew");
    combo->setMaxVisibleItems(kChoiceLines);
    for (const TAtribut* choice : map_.Choices()) {
        combo->addItem(ToQString(choice->GetRoleQualifiedName()));
    }
    // A choice ends the edit.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        // The signals are not const, but createEditor is.
        auto* self = const_cast<KeyChoiceDelegate*>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void KeyChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    static_cast<QComboBox*>(editor)->setCurrentIndex(map_.ChoiceOf(RowOf(index)));
}

void KeyChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const int choice = static_cast<QComboBox*>(editor)->currentIndex();
    // An index of -1 means nothing is selected, so the mapping and the cell stay as they are.
    if (choice < 0) {
        return;
    }
    const size_t row = RowOf(index);
    map_.Choose(row, choice);
    model->setData(index, ToQString(map_.Rows().at(row).newForeignKey->GetRoleQualifiedName()));
}

}  // namespace zentaro
