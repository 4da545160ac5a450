#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zentaro {

class TBase;
class TProjekt;

// The explorer's six object tables, in the order of their pages.
enum class ExplorerGrid { Entities, Attributes, Relations, Dictionary, Indexes, AlterKeys };
inline constexpr int kExplorerGridCount = 6;

// Header texts and design widths of a table, column 0 (the row number) included.
struct ExplorerGridLayout {
    std::vector<std::string> headers;
    std::vector<int> widths;
};
const ExplorerGridLayout& GridLayout(ExplorerGrid grid);

// One object's row: the texts of columns 1 onwards.
struct ExplorerGridRow {
    TBase* object = nullptr;
    std::vector<std::string> cells;
};

// The objects of the table's list sorted by the sort column's text without regard to case;
// objects with equal texts keep their list order.
std::vector<ExplorerGridRow> BuildGridRows(const TProjekt& model, ExplorerGrid grid, int sortColumn);

// The sort column that a click on the header of that grid column chooses; none for column 0 and
// for columns the table does not sort by.
std::optional<int> SortColumnForHeader(ExplorerGrid grid, int column);

}  // namespace zentaro
