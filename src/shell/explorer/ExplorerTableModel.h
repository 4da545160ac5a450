#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <memory>

#include "shell/logic/explorer/ExplorerGrids.h"

namespace zentaro {

class TBase;
class TProjekt;

// One of the explorer's object tables as an item model: column 0 the row number on the fixed
// column's brush, then the object's texts; one empty row when the list is empty. Texts are made
// only for rows the view shows.
class ExplorerTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ExplorerTableModel(const TProjekt& model, ExplorerGrid grid, QBrush fixedColumn, QObject* parent = nullptr);
    ~ExplorerTableModel() override;

    // The rows again from the model, sorted by the sort column, as a string grid filled again:
    // rows added or removed at the end, every cell changed, the current row left where it was.
    void Fill(int sortColumn);
    // The object of a row; nullptr for the empty row and once the model changed since the fill.
    TBase* Object(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TProjekt& model_;
    ExplorerGrid grid_;
    QBrush fixedColumn_;
    std::unique_ptr<ExplorerTableRows> rows_;
};

}  // namespace zentaro
