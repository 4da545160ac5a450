/*
 * Checks the explorer's two views of a model: the grids, one per kind of object, and the detail
 * rows of a single object. Each test builds a small model, changes the fields it cares about and
 * then calls BuildGridRows or BuildDetails, which work from the model as it is at that moment.
 * Rows carry a pointer to their object, and the tests use it to tell rows apart where names are
 * equal. The mapping from a clicked header to a sort column is tested on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ExplorerModel.h"
#include "project/editing/ModelEditing.h"
#include "shell/logic/explorer/ExplorerDetails.h"
#include "shell/logic/explorer/ExplorerGrids.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

Texts Column(const std::vector<ExplorerGridRow>& rows, size_t column) {
    Texts texts;
    for (const ExplorerGridRow& row : rows) {
        // at() throws for a column the row lacks, so a short row fails the test instead of reading
        // past its end.
        texts.push_back(row.cells.at(column));
    }
    return texts;
}

TEST(ExplorerGrids, EveryTableShowsItsColumnsForEachObject) {
    ExplorerModel m;
    m.customer.TABLENAME = "T_CUSTOMER";
    m.customer.DESCRIPTION = {"Buys things"};
    m.index.UNIQUE = true;
    m.index.DESCENDING = true;
    m.alterKey.ALTERKEYNAME = "AK_EMAIL";
    m.money.DESCRIPTION = "Amounts";
    m.email.DESCRIPTION = "Where to write";

    struct Case {
        ExplorerGrid grid;
        const TBase* object;
        Texts cells;
    };
    // The entity's description is a list of lines, and each line brings its line end into the
    // cell, hence the "\r\n". The relation shows the key attribute that it migrated.
    const Case cases[] = {
        {ExplorerGrid::Entities, &m.customer, {"Customer", "T_CUSTOMER", "Buys things\r\n"}},
        {ExplorerGrid::Attributes, &m.email, {"Customer", "Email", "Email", "String(20)", "Where to write"}},
        {ExplorerGrid::Relations, &m.places, {m.places.NAME, "Customer", "Order", "CustomerId"}},
        {ExplorerGrid::Dictionary, &m.money, {"Money", "Number(12,2)", "Amounts"}},
        {ExplorerGrid::Indexes, &m.index, {"Customer", "ix_email", "Email", "Yes", "Desc"}},
        {ExplorerGrid::AlterKeys, &m.alterKey, {"Customer", "ak_email", "AK_EMAIL", "Email"}},
    };
    for (const Case& c : cases) {
        const std::vector<ExplorerGridRow> rows = BuildGridRows(m.model, c.grid, 0);
        // The row is found by its object and not by position, since the grid also holds other
        // objects and is sorted.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.object == c.object; });
        ASSERT_NE(row, rows.end()) << c.object->NAME;
        EXPECT_EQ(row->cells, c.cells);
        // There is one header more than there are cells: header 0 has no cell of its own, so cell
        // n stands under header n + 1.
        EXPECT_EQ(row->cells.size() + 1, GridLayout(c.grid).headers.size());
        EXPECT_EQ(GridLayout(c.grid).widths.size(), GridLayout(c.grid).headers.size());
    }
}

TEST(ExplorerGrids, RowsAreSortedByTheSortColumnWithoutCaseAndStably) {
    TestProject p;
    TEntita& b = p.build.Entity("b");
    TEntita& a1 = p.build.Entity("A");
    TEntita& c = p.build.Entity("C");
    TEntita& a2 = p.build.Entity("a");
    TEntita& a3 = p.build.Entity("A");
    b.TABLENAME = "Z";
    a1.TABLENAME = "y";
    c.TABLENAME = "x";
    a2.TABLENAME = "y";
    a3.TABLENAME = "W";

    // Returns the objects in row order; pointers are needed because two entities are both named
    // "A".
    auto objects = [&](int sortColumn) {
        std::vector<const TBase*> order;
        for (const ExplorerGridRow& row : BuildGridRows(p.model, ExplorerGrid::Entities, sortColumn)) {
            order.push_back(row.object);
        }
        return order;
    };
    // By name, "A", "a" and "A" count as equal and keep the order in which they were created,
    // followed by "b" and "C".
    EXPECT_EQ(objects(0), (std::vector<const TBase*>{&a1, &a2, &a3, &b, &c}));
    // By table name the order is W, x, y, y, Z. A sort that heeded case would put "Z" second, and
    // the two entities with "y" again keep their order of creation.
    EXPECT_EQ(objects(1), (std::vector<const TBase*>{&a3, &c, &a1, &a2, &b}));
}

TEST(ExplorerGrids, IndexesSortByEachOfTheirFiveColumns) {
    ExplorerModel m;
    TIndex& second = m.build.Index(m.order, "ix_order", {&m.orderId});
    second.UNIQUE = true;
    // The two indexes now differ in every column, so no case rests on a tie. Descending is set on
    // ix_email so that the last column alone turns the order round.
    m.index.DESCENDING = true;
    const std::vector<std::pair<int, Texts>> cases = {
        {0, {"ix_email", "ix_order"}},                                 // Customer, Order
        {1, {"ix_email", "ix_order"}}, {2, {"ix_email", "ix_order"}},  // Email, OrderId
        {3, {"ix_email", "ix_order"}},                                 // No, Yes
        {4, {"ix_order", "ix_email"}},                                 // Asc, Desc
    };
    for (const auto& [sortColumn, names] : cases) {
        // Whatever column is sorted by, the names are read from cell 1.
        EXPECT_EQ(Column(BuildGridRows(m.model, ExplorerGrid::Indexes, sortColumn), 1), names) << sortColumn;
    }
}

TEST(ExplorerGrids, OnlyHeadersOfSortedColumnsChooseASortColumn) {
    struct Case {
        ExplorerGrid grid;
        int column;
        std::optional<int> sort;
    };
    // A sortable header gives its own number less one, so header 2 of the entities sorts by cell
    // 1. Header 0 has no cell, and the note or description columns do not sort. The alternate keys
    // have four cells and thus five headers, so column 5 lies past their last one.
    const Case cases[] = {
        {ExplorerGrid::Entities, 0, std::nullopt},
        {ExplorerGrid::Entities, 2, 1},
        {ExplorerGrid::Entities, 3, std::nullopt},  // "Note"
        {ExplorerGrid::Attributes, 4, 3},
        {ExplorerGrid::Attributes, 5, std::nullopt},
        {ExplorerGrid::Relations, 4, 3},
        {ExplorerGrid::Dictionary, 3, std::nullopt},
        {ExplorerGrid::Indexes, 5, 4},
        {ExplorerGrid::AlterKeys, 4, 3},
        {ExplorerGrid::AlterKeys, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortColumnForHeader(c.grid, c.column), c.sort) << static_cast<int>(c.grid) << " column " << c.column;
    }
}

TEST(ExplorerDetails, EachKindOfObjectShowsItsRows) {
    ExplorerModel m;
    // Set before the details are built, to cover the relation type that is shown as an empty text
    // further down.
    m.bills.TYPE = TRelace::kInformative;
    CheckAllAttributes(m.model);

    const ExplorerDetailRows entity = BuildDetails(m.model, m.customer);
    EXPECT_EQ(entity, (ExplorerDetailRows{
                          {"Entity name", "Customer"}, {"Table name", "Customer"}, {"Generate", "Yes"}, {"Note", ""}}));

    const ExplorerDetailRows index = BuildDetails(m.model, m.index);
    EXPECT_EQ(index, (ExplorerDetailRows{{"Name", "ix_email"},
                                         {"Entity name", "Customer"},
                                         {"Items", "Email"},
                                         {"Unique", "No"},
                                         {"Asc/Desc", "Asc"}}));

    const ExplorerDetailRows dictType = BuildDetails(m.model, m.money);
    ASSERT_EQ(dictType.size(), 5u);
    EXPECT_EQ(dictType[1], (std::pair<std::string, std::string>{"Datatype", "Number(12,2)"}));

    const ExplorerDetailRows attribute = BuildDetails(m.model, m.email);
    ASSERT_EQ(attribute.size(), 11u);
    // The details show the type as VARCHAR, whereas the grid shows the same attribute as
    // "String(20)".
    EXPECT_EQ(attribute[3], (std::pair<std::string, std::string>{"Datatype", "VARCHAR(20)"}));
    EXPECT_EQ(attribute[4], (std::pair<std::string, std::string>{"Key", "No"}));
    EXPECT_EQ(attribute[10].first, "Description");

    // Row 4 of a relation is labelled "Datatype" but holds the kind of relation. The details are
    // built anew on each call, so a changed TYPE shows up at once.
    auto relationType = [&](TRelace& relation) { return BuildDetails(m.model, relation).at(4); };
    EXPECT_EQ(relationType(m.places), (std::pair<std::string, std::string>{"Datatype", "Identifying"}));
    EXPECT_EQ(relationType(m.bills), (std::pair<std::string, std::string>{"Datatype", ""}));
    m.bills.TYPE = TRelace::kNonIdentifying;
    // "Specifying" is the text shown for a non-identifying relation.
    EXPECT_EQ(relationType(m.bills), (std::pair<std::string, std::string>{"Datatype", "Specifying"}));
    EXPECT_EQ(BuildDetails(m.model, m.places).at(3),
              (std::pair<std::string, std::string>{"Foreign key", "CustomerId"}));

    // Alternate keys have a grid but no detail rows, and the answer for them is an empty list.
    EXPECT_TRUE(BuildDetails(m.model, m.alterKey).empty());
}

}  // namespace
}  // namespace zentaro::testing
