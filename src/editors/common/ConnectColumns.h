#pragma once

#include "editors/common/ColumnPicker.h"
#include "editors/logic/columns/KeyColumns.h"

namespace zentaro {

// The picker's buttons and double clicks on the key's columns: add runs the dialog's own adding
// (which may refuse), and after each change refill(current row) shows the columns again.
template <class Item, class Add, class Refill>
void ConnectColumns(ColumnPicker& picker, KeyColumns<Item>& columns, Add add, Refill refill) {
    picker.onAdd = [&columns, add, refill](int row) {
        add(row);
        refill(columns.Count() - 1);
    };
    picker.onRemove = [&columns, refill](int row) {
        columns.Remove(row);
        refill(row);
    };
    picker.onToggle = [&columns, refill](int row) {
        columns.ToggleDescending(row);
        refill(row);
    };
    picker.onMove = [&columns, refill](int row, int by) {
        const int to = columns.Move(row, by);
        refill(to);
        return to;
    };
}

}  // namespace zentaro
