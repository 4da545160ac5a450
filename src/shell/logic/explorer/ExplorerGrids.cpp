#include "shell/logic/explorer/ExplorerGrids.h"

#include <algorithm>
#include <array>
#include <memory>

#include "model/common/Cp1250.h"
#include "project/projekt/ColumnLists.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

std::string AscDesc(bool descending) {
    return descending ? "Desc" : "Asc";
}

// Column c + 1 of an object's row; the sort text of sort column c, except where a table sorts by
// fewer columns than it shows.
std::string CellText(const TProjekt& model, ColumnLists& lists, ExplorerGrid grid, const TBase& object, int c) {
    switch (grid) {
        case ExplorerGrid::Entities: {
            const auto& e = static_cast<const TEntita&>(object);
            return c == 0 ? e.NAME : c == 1 ? e.TABLENAME : JoinLines(e.DESCRIPTION);
        }
        case ExplorerGrid::Attributes: {
            const auto& a = static_cast<const TAtribut&>(object);
            switch (c) {
                case 0:
                    return model.GetEntityName(a.ENTITYID);
                case 1:
                    return a.NAME;
                case 2:
                    return a.COLNAME;
                case 3:
                    return model.FormatAttributeType(a);
                default:
                    return a.DESCRIPTION;
            }
        }
        case ExplorerGrid::Relations: {
            const auto& r = static_cast<const TRelace&>(object);
            switch (c) {
                case 0:
                    return r.NAME;
                case 1:
                    return model.GetEntityName(r.PARENTENTITYID);
                case 2:
                    return model.GetEntityName(r.CHILDENTITYID);
                default:
                    return lists.ParentKeyNames(r.ID);
            }
        }
        case ExplorerGrid::Dictionary: {
            const auto& d = static_cast<const TDict_item&>(object);
            return c == 0 ? d.NAME : c == 1 ? model.FormatDictType(d, false) : d.DESCRIPTION;
        }
        case ExplorerGrid::Indexes: {
            const auto& i = static_cast<const TIndex&>(object);
            switch (c) {
                case 0:
                    return model.GetEntityName(i.ENTITYID);
                case 1:
                    return i.NAME;
                case 2:
                    return lists.IndexColumns(i.ID);
                case 3:
                    return BoolToYesNo(i.UNIQUE);
                default:
                    return AscDesc(i.DESCENDING);
            }
        }
        case ExplorerGrid::AlterKeys: {
            const auto& k = static_cast<const TAlterKey&>(object);
            switch (c) {
                case 0:
                    return model.GetEntityName(k.ENTITYID);
                case 1:
                    return k.NAME;
                case 2:
                    return k.ALTERKEYNAME;
                default:
                    return lists.AlterKeyColumns(k.ID);
            }
        }
    }
    return {};
}

// How many leading columns each table sorts by.
int SortColumnCount(ExplorerGrid grid) {
    switch (grid) {
        case ExplorerGrid::Entities:
        case ExplorerGrid::Dictionary:
            return 2;
        case ExplorerGrid::Attributes:
        case ExplorerGrid::Relations:
        case ExplorerGrid::AlterKeys:
            return 4;
        case ExplorerGrid::Indexes:
            return 5;
    }
    return 0;
}

const TListCleared& ListOf(const TProjekt& model, ExplorerGrid grid) {
    switch (grid) {
        case ExplorerGrid::Entities:
            return model.Entities;
        case ExplorerGrid::Attributes:
            return model.Attributes;
        case ExplorerGrid::Relations:
            return model.Relations;
        case ExplorerGrid::Dictionary:
            return model.DictTypes;
        case ExplorerGrid::Indexes:
            return model.Indexes;
        case ExplorerGrid::AlterKeys:
            return model.AlterKeys;
    }
    return model.Entities;
}

}  // namespace

const ExplorerGridLayout& GridLayout(ExplorerGrid grid) {
    static const std::array<ExplorerGridLayout, kExplorerGridCount> layouts = {{
        {{"", "Entity name", "Table name", "Note"}, {30, 200, 200, 200}},
        {{"", "Entity", "Attribute", "Column", "Datatype", "Note"}, {30, 100, 100, 100, 100, 100}},
        {{"", "Name", "Parent entity", "Child entity", "Key"}, {30, 120, 120, 120, 120}},
        {{"", "Name", "Datatype", "Note"}, {30, 200, 200, 200}},
        {{"", "Entity", "Index name", "Index items", "Unique", "Asc/Desc"}, {30, 110, 110, 190, 40, 40}},
        {{"", "Entity", "Key Name", "Phys. Key Name", "Key Items"}, {30, 110, 110, 110, 190}},
    }};
    return layouts[static_cast<size_t>(grid)];
}

ExplorerTableRows::ExplorerTableRows(const TProjekt& model, ExplorerGrid grid, int sortColumn)
    : model_(model),
      grid_(grid),
      sortColumn_(sortColumn >= 0 && sortColumn < SortColumnCount(grid) ? sortColumn : 0),
      count_(ListOf(model, grid).Count()),
      stamp_(ModelStamp::Of(model)) {}

ExplorerTableRows::~ExplorerTableRows() = default;

bool ExplorerTableRows::Current() const {
    return ModelStamp::Of(model_) == stamp_;
}

ColumnLists& ExplorerTableRows::Lists() const {
    if (!lists_) {
        lists_ = std::make_unique<ColumnLists>(model_);
    }
    return *lists_;
}

bool ExplorerTableRows::Sort() const {
    if (sorted_) {
        return true;
    }
    if (!Current()) {
        return false;
    }
    struct Keyed {
        std::string key;
        TBase* object;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<size_t>(count_));
    for (TBase* object : ListOf(model_, grid_)) {
        keyed.push_back({cp1250::UpperCase(CellText(model_, Lists(), grid_, *object, sortColumn_)), object});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    objects_.reserve(keyed.size());
    for (const Keyed& k : keyed) {
        objects_.push_back(k.object);
    }
    cells_.resize(objects_.size());
    sorted_ = true;
    return true;
}

TBase* ExplorerTableRows::Object(int row) const {
    return row >= 0 && row < count_ && Current() && Sort() ? objects_[static_cast<size_t>(row)] : nullptr;
}

const std::vector<std::string>& ExplorerTableRows::Cells(int row) const {
    static const std::vector<std::string> none;
    if (row < 0 || row >= count_) {
        return none;
    }
    const bool current = Current();
    if (!sorted_ && !(current && Sort())) {
        return none;
    }
    std::vector<std::string>& cells = cells_[static_cast<size_t>(row)];
    if (cells.empty() && current) {
        const int columns = static_cast<int>(GridLayout(grid_).headers.size()) - 1;
        cells.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            cells.push_back(CellText(model_, Lists(), grid_, *objects_[static_cast<size_t>(row)], c));
        }
    }
    return cells;
}

std::vector<ExplorerGridRow> BuildGridRows(const TProjekt& model, ExplorerGrid grid, int sortColumn) {
    const ExplorerTableRows table(model, grid, sortColumn);
    std::vector<ExplorerGridRow> rows;
    rows.reserve(static_cast<size_t>(table.Count()));
    for (int r = 0; r < table.Count(); ++r) {
        rows.push_back({table.Object(r), table.Cells(r)});
    }
    return rows;
}

std::optional<int> SortColumnForHeader(ExplorerGrid grid, int column) {
    if (column < 1 || column > SortColumnCount(grid)) {
        return std::nullopt;
    }
    return column - 1;
}

}  // namespace zentaro
