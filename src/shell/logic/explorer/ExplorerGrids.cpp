#include "shell/logic/explorer/ExplorerGrids.h"

#include <algorithm>
#include <array>

#include "model/common/Cp1250.h"
#include "project/projekt/ColumnLists.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

std::string AscDesc(bool descending) {
    return descending ? "Desc" : "Asc";
}

// A row's columns; the sort text of sort column c is column c + 1, except where a table sorts by
// fewer columns than it shows.
std::vector<std::string> Columns(const TProjekt& model, ColumnLists& lists, ExplorerGrid grid, TBase& object) {
    switch (grid) {
        case ExplorerGrid::Entities: {
            const auto& e = static_cast<const TEntita&>(object);
            return {e.NAME, e.TABLENAME, JoinLines(e.DESCRIPTION)};
        }
        case ExplorerGrid::Attributes: {
            const auto& a = static_cast<const TAtribut&>(object);
            return {model.GetEntityName(a.ENTITYID), a.NAME, a.COLNAME, model.FormatAttributeType(a), a.DESCRIPTION};
        }
        case ExplorerGrid::Relations: {
            const auto& r = static_cast<const TRelace&>(object);
            return {r.NAME, model.GetEntityName(r.PARENTENTITYID), model.GetEntityName(r.CHILDENTITYID),
                    lists.ParentKeyNames(r.ID)};
        }
        case ExplorerGrid::Dictionary: {
            const auto& d = static_cast<const TDict_item&>(object);
            return {d.NAME, model.FormatDictType(d, false), d.DESCRIPTION};
        }
        case ExplorerGrid::Indexes: {
            const auto& i = static_cast<const TIndex&>(object);
            return {model.GetEntityName(i.ENTITYID), i.NAME, lists.IndexColumns(i.ID), BoolToYesNo(i.UNIQUE),
                    AscDesc(i.DESCENDING)};
        }
        case ExplorerGrid::AlterKeys: {
            const auto& k = static_cast<const TAlterKey&>(object);
            return {model.GetEntityName(k.ENTITYID), k.NAME, k.ALTERKEYNAME, lists.AlterKeyColumns(k.ID)};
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

std::vector<ExplorerGridRow> BuildGridRows(const TProjekt& model, ExplorerGrid grid, int sortColumn) {
    const int sortCount = SortColumnCount(grid);
    if (sortColumn < 0 || sortColumn >= sortCount) {
        sortColumn = 0;
    }
    struct Keyed {
        std::string key;
        ExplorerGridRow row;
    };
    std::vector<Keyed> keyed;
    ColumnLists lists(model);
    for (TBase* object : ListOf(model, grid)) {
        ExplorerGridRow row{object, Columns(model, lists, grid, *object)};
        std::string key = cp1250::UpperCase(row.cells[static_cast<size_t>(sortColumn)]);
        keyed.push_back({std::move(key), std::move(row)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<ExplorerGridRow> rows;
    rows.reserve(keyed.size());
    for (Keyed& k : keyed) {
        rows.push_back(std::move(k.row));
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
