/*
 * Tests the table page's logic on a schema filled by hand: the values offered by the catalog and
 * schema filters, the lines shown for a pair of filters, and the ticks written back to the
 * records. FillTableList turns records into lines, a test may alter their ticks, and
 * ApplyTableSelection stores them in the schema. The fixture's four records are the common
 * starting point.
 */
#include <gtest/gtest.h>

#include "reveng/schema/TSchema.h"
#include "reveng/wizard/TableChoice.h"
#include "support/project/FakeGlobal.h"

namespace zentaro::reveng {
namespace {

struct TableSchemaFixture {
    // The records are out of alphabetical order on purpose, to tell the sorted filters from the
    // list, which keeps record order. "bare" has neither catalog nor schema.
    TableSchemaFixture() {
        Add("c2", "s1", "a", true);
        Add("", "", "bare", true);
        Add("c1", "s2", "b", false);
        Add("c1", "s1", "c", true);
    }
    void Add(const std::string& catalog, const std::string& schemaName, const std::string& name, bool selected) {
        // The cast holds because a record added to the Tables list is a TSchemaTables.
        auto& table = static_cast<TSchemaTables&>(schema.AddRecord(SchemaList::Tables));
        table.TableCatalog = catalog;
        table.TableSchema = schemaName;
        table.TableName = name;
        table.Selected = selected;
    }
    std::vector<std::string> Texts(const std::vector<TableLine>& lines) {
        std::vector<std::string> texts;
        for (const TableLine& line : lines) {
            // A plus sign after the text stands for a ticked line.
            texts.push_back(line.text + (line.checked ? "+" : ""));
        }
        return texts;
    }
    testing::FakeGlobal global;
    // Built from global, which therefore has to be declared first.
    TSchema schema{global};
};

TEST(TableChoice, FiltersListTheDistinctValuesAfterAll) {
    TableSchemaFixture f;
    // c1 occurs in two records and is listed once, and the empty catalog of "bare" adds no entry.
    EXPECT_EQ(CatalogFilter(f.schema), (StringList{"All", "c1", "c2"}));
    EXPECT_EQ(SchemaFilter(f.schema), (StringList{"All", "s1", "s2"}));
}

TEST(TableChoice, TheListKeepsRecordOrderAndTheFiltersCompareExactly) {
    TableSchemaFixture f;
    EXPECT_EQ(f.Texts(FillTableList(f.schema, "All", "All")),
              (std::vector<std::string>{"c2.s1.a+", "bare+", "c1.s2.b", "c1.s1.c+"}));
    EXPECT_EQ(f.Texts(FillTableList(f.schema, "c1", "All")), (std::vector<std::string>{"c1.s2.b", "c1.s1.c+"}));
    EXPECT_EQ(f.Texts(FillTableList(f.schema, "All", "s1")), (std::vector<std::string>{"c2.s1.a+", "c1.s1.c+"}));
    EXPECT_TRUE(FillTableList(f.schema, "C1", "All").empty());
}

// A name that carries its schema, plain or quoted, shows it once; a schema that only begins the name does not count.
TEST(TableChoice, ANameCarryingItsSchemaShowsItOnce) {
    TableSchemaFixture f;
    // Shown as zentaro.hr.customer and not zentaro.hr.hr.customer; hrx.item below still gets hr in
    // front, as its prefix is another word.
    f.Add("zentaro", "hr", "hr.customer", false);
    f.Add("zentaro", "Ledger", "\"Ledger\".account", false);
    f.Add("zentaro", "public", "supplier", false);
    f.Add("zentaro", "hr", "hrx.item", false);
    // Quoting doubles the quote inside the schema's name, and the name has to be recognised in
    // that form.
    f.Add("", "a\"b", "\"a\"\"b\".t", false);
    EXPECT_EQ(f.Texts(FillTableList(f.schema, "zentaro", "All")),
              (std::vector<std::string>{"zentaro.hr.customer", "zentaro.\"Ledger\".account", "zentaro.public.supplier",
                                        "zentaro.hr.hrx.item"}));
    EXPECT_EQ(f.Texts(FillTableList(f.schema, "All", "a\"b")), (std::vector<std::string>{"\"a\"\"b\".t"}));
}

TEST(TableChoice, ATickedTableHiddenByAFilterIsNotSelected) {
    TableSchemaFixture f;
    // The c1 filter leaves two lines, b and c, out of the four records.
    std::vector<TableLine> lines = FillTableList(f.schema, "c1", "All");
    lines[0].checked = true;   // b
    lines[1].checked = false;  // c
    ApplyTableSelection(f.schema, lines);
    std::vector<bool> selected;
    for (int i = 0; i < f.schema.TableCount(); ++i) {
        selected.push_back(f.schema.GetTable(i).Selected);
    }
    // In record order a, bare, b, c: the first two were ticked but have no line, so they are
    // cleared, and b and c take the ticks set above.
    EXPECT_EQ(selected, (std::vector<bool>{false, false, true, false}));
}

}  // namespace
}  // namespace zentaro::reveng
