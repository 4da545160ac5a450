/*
 * Checks the explorer's Qt item models against the plain data behind them: BuildExplorerTree for
 * the tree and BuildGridRows for the tables. The tests call these functions afresh, so a
 * comparison covers what the item models pass on, not whether the data itself is right. A last
 * test drives the real window to see which row stays current when a table is filled again. Row
 * numbers come in two kinds there: the grid's own numbering has the header as row 0, Qt's leaves
 * it out.
 */
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QIcon>
#include <QTreeView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diagram/qt/QtConversions.h"
#include "shell/ShellFixture.h"
#include "shell/explorer/ExplorerTable.h"
#include "shell/explorer/ExplorerTableModel.h"
#include "shell/explorer/ExplorerTreeModel.h"
#include "shell/explorer/Tf_tree.h"
#include "shell/logic/explorer/ExplorerModel.h"
#include "shell/logic/explorer/ExplorerTree.h"

namespace zentaro::testing {
namespace {

class ExplorerModels : public ShellFixture {
protected:
    // The models the item models are checked on: empty, the explorer's small model, and one with
    // a self relationship, an entity without parts, an unused dictionary type and a second index.
    static std::vector<std::unique_ptr<TestProject>> Models() {
        std::vector<std::unique_ptr<TestProject>> models;
        models.push_back(std::make_unique<TestProject>());
        models.push_back(std::make_unique<ExplorerModel>());
        // emplace_back returns the stored pointer and p binds to the heap object behind it, so p
        // stays valid even if the vector moves its elements.
        TestProject& p = *models.emplace_back(std::make_unique<TestProject>());
        TEntita& part = p.build.Entity("Part");
        TAtribut& id = p.build.Key(part, "PartId", kIntegerType);
        p.build.Attribute(part, "Name", kStringType);
        p.build.Relation(part, part, TRelace::kNonIdentifying);
        p.build.Entity("Lonely");
        p.build.DictType("Unused", kStringType, 10);
        p.build.Index(part, "ix_a", {&id});
        p.build.Index(part, "ix_b", {&id});
        CheckAllAttributes(p.model);
        return models;
    }

    // The item model's tree under the index against the node, row by row.
    static void ExpectSame(const ExplorerTreeModel& model, const QModelIndex& index, const ExplorerNode& node) {
        EXPECT_EQ(index.data().toString(), ToQString(node.text));
        EXPECT_EQ(qvariant_cast<QIcon>(index.data(Qt::DecorationRole)).isNull(), node.image == kImageNone) << node.text;
        EXPECT_EQ(model.Object(index), node.object) << node.text;
        // A failed ASSERT leaves only the current call. That keeps the loop below from reading
        // past the end of node.children when the counts differ, while the caller goes on with its
        // next row.
        ASSERT_EQ(model.rowCount(index), static_cast<int>(node.children.size())) << node.text;
        for (int row = 0; row < model.rowCount(index); ++row) {
            const QModelIndex child = model.index(row, 0, index);
            // Going down by index and back up by parent has to give an equal index, or a view
            // would lose its place in the tree.
            EXPECT_EQ(model.parent(child), index);
            ExpectSame(model, child, node.children[static_cast<size_t>(row)]);
        }
    }
};

TEST_F(ExplorerModels, TheTreeModelAnswersAsTheWholeTree) {
    for (const std::unique_ptr<TestProject>& p : Models()) {
        ExplorerTreeModel tree(p->model);
        // The tester listens to the model for as long as it lives, so the Refresh below is checked
        // as well, and Fatal ends the run at the first broken rule.
        QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_EQ(tree.rowCount(), 1);
        ExpectSame(tree, tree.index(0, 0), BuildExplorerTree(p->model));
        tree.Refresh();
        ExpectSame(tree, tree.index(0, 0), BuildExplorerTree(p->model));
    }
}

TEST_F(ExplorerModels, TheTableModelsShowTheGridRowsByEachSortColumn) {
    ExplorerModel m;
    m.build.Index(m.order, "ix_order", {&m.orderId}).UNIQUE = true;
    const QBrush fixed(Qt::darkGray);
    for (int g = 0; g < kExplorerGridCount; ++g) {
        const auto grid = static_cast<ExplorerGrid>(g);
        ExplorerTableModel table(m.model, grid, fixed);
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
        const std::vector<std::string>& headers = GridLayout(grid).headers;
        ASSERT_EQ(table.columnCount(), static_cast<int>(headers.size()));
        for (int c = 0; c < table.columnCount(); ++c) {
            EXPECT_EQ(table.headerData(c, Qt::Horizontal).toString(), ToQString(headers[static_cast<size_t>(c)]));
        }
        for (int sort = 0; sort < table.columnCount(); ++sort) {
            // One table is filled for one sort column after another, so rows left over from the
            // previous fill would show up here.
            table.Fill(sort);
            const std::vector<ExplorerGridRow> rows = BuildGridRows(m.model, grid, sort);
            // A grid without objects still has one row: 0 rows give max(1, 0) = 1. The loop below
            // then has nothing to compare.
            ASSERT_EQ(table.rowCount(), std::max<int>(1, static_cast<int>(rows.size()))) << g;
            for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
                const ExplorerGridRow& row = rows[static_cast<size_t>(r)];
                EXPECT_EQ(table.Object(r), row.object);
                EXPECT_EQ(table.index(r, 0).data().toString(), QString::number(r + 1));
                EXPECT_EQ(table.index(r, 0).data(Qt::BackgroundRole).value<QBrush>(), fixed);
                // Column 0 is the running number, so cell c of a row sits in table column c + 1;
                // cells[0] is read from column 1.
                for (size_t c = 0; c < row.cells.size(); ++c) {
                    EXPECT_EQ(table.index(r, static_cast<int>(c) + 1).data().toString(), ToQString(row.cells[c]));
                }
            }
        }
    }
}

// As a string grid filled again: the current row stays where it was, and when rows go from the
// end it moves to the last one left.
TEST_F(ExplorerModels, AFillLeavesTheCurrentRowInItsPlace) {
    ExplorerModel m;
    Tf_tree window(Program(), m.model);
    ExplorerTable& attributes = *window.Grid(ExplorerGrid::Attributes);
    // RowCount includes the header, so last is the last row in grid numbering and Qt row last - 2
    // is grid row last - 1. With 6 grid rows, last is 5, Qt row 3 is chosen and CurrentGridRow
    // gives 4.
    const int last = attributes.RowCount() - 1;
    attributes.setCurrentCell(last - 2, 1);
    window.HeaderPressed(ExplorerGrid::Attributes, 2);
    EXPECT_EQ(attributes.CurrentGridRow(), last - 1);
    EXPECT_TRUE(attributes.selectionModel()->isRowSelected(last - 2, {}));

    ExplorerTable& entities = *window.Grid(ExplorerGrid::Entities);
    entities.setCurrentCell(2, 1);  // Order, sorted by name the last row
    ASSERT_EQ(entities.Object(0, 3), &m.order);
    m.global.prompt.answers = {PromptAnswer::Yes};
    window.DeleteCurrentRow(ExplorerGrid::Entities);
    // Three entities made four grid rows and the delete leaves three. The current row was grid row
    // 3, which is gone, so it moves up to 2, where Invoice now stands.
    ASSERT_EQ(entities.RowCount(), 3);
    EXPECT_EQ(entities.CurrentGridRow(), 2);
    EXPECT_EQ(entities.Cell(1, 2), "Invoice");
}

}  // namespace
}  // namespace zentaro::testing
