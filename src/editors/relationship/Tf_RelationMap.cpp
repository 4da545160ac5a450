/*
 * Lets the user reassign the foreign key attributes of a relationship. FillTree shows one row per
 * entry of the mapping, and a click on the last column opens KeyChoiceDelegate's drop-down, which
 * writes straight to map_. Ok therefore reads nothing from the tree and only asks the mapping to
 * finish.
 */
#include "editors/relationship/Tf_RelationMap.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "editors/common/NamedControls.h"
#include "editors/relationship/KeyChoiceDelegate.h"
#include "model/objects/TAtribut.h"
#include "project/settings/TGlobal.h"

namespace zentaro {

namespace {

constexpr int kNewKeyColumn = 2;

}  // namespace

Tf_RelationMap::Tf_RelationMap(TGlobal& program, TProjekt& project, TRelace& relation, QWidget* owner)
    : TForm_predek(program.Settings, owner), map_(project, relation) {
    setWindowTitle(ToQString(map_.Caption()));
    setObjectName("f_RelationMap");
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("ElTree1");
    tree_->setColumnCount(3);
    tree_->setHeaderLabels({"PK", "Original FK", "New FK"});
    tree_->setRootIsDecorated(false);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Double clicks and keys must not start an edit, since the items are editable in all columns.
    // The click handler below opens the editor itself, and only for the new key column.
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate, so tree_ is given as its parent to delete
    // it.
    tree_->setItemDelegateForColumn(kNewKeyColumn, new KeyChoiceDelegate(map_, tree_));
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (column == kNewKeyColumn) {
            tree_->editItem(item, column);
        }
    });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = NamedButton(*buttons, "&OK", "b_ok");
    ok->setDefault(true);
    QPushButton* cancel = NamedButton(*buttons, "&Cancel", "b_cancel");
    connect(ok, &QPushButton::clicked, this, &Tf_RelationMap::Ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addWidget(buttons);
    resize(520, 300);
    FillTree();
}

void Tf_RelationMap::FillTree() {
    const std::vector<KeyMapping>& rows = map_.Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* item = new QTreeWidgetItem(tree_);
        item->setText(0, ToQString(rows[i].parentKey->GetRoleQualifiedName()));
        item->setText(1, ToQString(rows[i].oldForeignKey->GetRoleQualifiedName()));
        item->setText(kNewKeyColumn, ToQString(rows[i].newForeignKey->GetRoleQualifiedName()));
        // This is where the delegate finds the row's position in the mapping, so it has to match
        // the index in map_.Rows().
        item->setData(0, Qt::UserRole, static_cast<uint>(i));
        // editItem opens no editor on an item without this flag.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    for (int column = 0; column < tree_->columnCount(); ++column) {
        tree_->resizeColumnToContents(column);
    }
}

// When the mapping refuses, the dialog stays open with the choices kept.
void Tf_RelationMap::Ok() {
    if (map_.Ok()) {
        accept();
    }
}

}  // namespace zentaro
