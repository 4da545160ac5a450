/*
 * Serves one explorer table to a view from an ExplorerTableRows snapshot. Fill() builds a new
 * snapshot and reports the difference as rows added or removed at the end, followed by a change of
 * every cell. The other methods read whichever snapshot is current, with column 0 produced here
 * and the later columns taken from its cells.
 */
#include "shell/explorer/ExplorerTableModel.h"

#include <algorithm>

#include "diagram/qt/QtConversions.h"

namespace zentaro {

namespace {

int RowsOf(const ExplorerTableRows& rows) {
    // An empty list still counts as one row, so the last row index is never below 0.
    return std::max(1, rows.Count());
}

}  // namespace

ExplorerTableModel::ExplorerTableModel(const TProjekt& model, ExplorerGrid grid, QBrush fixedColumn, QObject* parent)
    : QAbstractTableModel(parent),
      model_(model),
      grid_(grid),
      fixedColumn_(std::move(fixedColumn)),
      rows_(std::make_unique<ExplorerTableRows>(model, grid, 0)) {}

ExplorerTableModel::~ExplorerTableModel() = default;

void ExplorerTableModel::Fill(int sortColumn) {
    auto next = std::make_unique<ExplorerTableRows>(model_, grid_, sortColumn);
    // Both counts are taken before the swap, since rowCount() answers from rows_.
    const int before = RowsOf(*rows_);
    const int after = RowsOf(*next);
    if (after < before) {
        // From 7 rows to 4, rows 4 to 6 are removed. The swap must stay between the begin and end
        // calls, so that the view sees the count change exactly when it is told.
        beginRemoveRows({}, after, before - 1);
        rows_ = std::move(next);
        endRemoveRows();
    } else if (after > before) {
        // The reverse case: from 4 rows to 7, rows 4 to 6 are new.
        beginInsertRows({}, before, after - 1);
        rows_ = std::move(next);
        endInsertRows();
    } else {
        rows_ = std::move(next);
    }
    emit dataChanged(index(0, 0), index(after - 1, columnCount() - 1));
}

TBase* ExplorerTableModel::Object(int row) const {
    return rows_->Object(row);
}

int ExplorerTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RowsOf(*rows_);
}

int ExplorerTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(GridLayout(grid_).headers.size());
}

QVariant ExplorerTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::BackgroundRole) {
        return column == 0 ? QVariant(fixedColumn_) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    if (column == 0) {
        // The placeholder row of an empty list gets no number.
        return row < rows_->Count() ? QString::number(row + 1) : QString();
    }
    const std::vector<std::string>& cells = rows_->Cells(row);
    // Column 0 is not among the cells, so column 1 reads cells[0]. With 2 cells, column 3 gives an
    // empty text.
    return static_cast<size_t>(column) <= cells.size() ? ToQString(cells[static_cast<size_t>(column) - 1]) : QString();
}

QVariant ExplorerTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const std::vector<std::string>& headers = GridLayout(grid_).headers;
    if (orientation != Qt::Horizontal || section < 0 || static_cast<size_t>(section) >= headers.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(ToQString(headers[static_cast<size_t>(section)]))
                                                           : QVariant();
}

Qt::ItemFlags ExplorerTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace zentaro
