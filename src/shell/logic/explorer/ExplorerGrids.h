#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/projekt/ModelStamp.h"

namespace zentaro {

class ColumnLists;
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

// The rows of BuildGridRows made as far as they are looked at: the order on the first question
// about an object, a row's texts when it is first read; each kept from then on. After any change
// of the model (ModelStamp) only what was made is answered: no object, no texts.
class ExplorerTableRows {
public:
    // A sort column the table does not sort by is column 0.
    ExplorerTableRows(const TProjekt& model, ExplorerGrid grid, int sortColumn);
    ~ExplorerTableRows();
    ExplorerTableRows(const ExplorerTableRows&) = delete;
    ExplorerTableRows& operator=(const ExplorerTableRows&) = delete;

    // The objects of the table's list when it was made.
    int Count() const { return count_; }
    // row within 0 .. Count() - 1; nullptr for any other.
    TBase* Object(int row) const;
    // The texts of columns 1 onwards; none for a row outside the table.
    const std::vector<std::string>& Cells(int row) const;
    bool Current() const;

private:
    bool Sort() const;
    ColumnLists& Lists() const;

    const TProjekt& model_;
    ExplorerGrid grid_;
    int sortColumn_;
    int count_;
    ModelStamp stamp_;
    mutable bool sorted_ = false;
    mutable std::vector<TBase*> objects_;
    mutable std::vector<std::vector<std::string>> cells_;
    mutable std::unique_ptr<ColumnLists> lists_;
};

// The sort column that a click on the header of that grid column chooses; none for column 0 and
// for columns the table does not sort by.
std::optional<int> SortColumnForHeader(ExplorerGrid grid, int column);

}  // namespace zentaro
