#pragma once

#include <QAbstractItemModel>
#include <memory>

#include "diagram/qt/IconCache.h"
#include "shell/logic/explorer/ExplorerOutline.h"

namespace zentaro {

class TBase;
class TProjekt;

// The explorer's tree as an item model over its outline: one column, the root "Project" the only
// top-level row; rows, texts and pictures made only as the view asks for them.
class ExplorerTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit ExplorerTreeModel(const TProjekt& model, QObject* parent = nullptr);
    ~ExplorerTreeModel() override;

    // The tree made again from the model: a reset, every node closed.
    void Refresh();
    // The model object of the index's node; nullptr for group and property nodes, and once the
    // model changed since the tree was made.
    TBase* Object(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const ExplorerOutline::Node* NodeOf(const QModelIndex& index) const;
    const QIcon& Picture(int image) const;

    const TProjekt& model_;
    std::unique_ptr<ExplorerOutline> outline_;
    mutable IconCache icons_;
};

}  // namespace zentaro
