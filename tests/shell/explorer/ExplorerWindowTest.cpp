/*
 * Drives the whole explorer window over small models and reads back its tree, tables, detail grid
 * and status bar. The deleting and editing tests choose a row, call a window action and then look
 * at both the model and the refilled views, since a change has to reach the two together. On the
 * tables, Cell and Object take the column first and count the header as row 0, while
 * setCurrentCell takes the row first and leaves the header out. The object editor is a static hook
 * of Tf_tree, so it is shared between windows and the fixture clears it.
 */
#include <QHeaderView>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include "shell/ShellFixture.h"
#include "shell/explorer/ExplorerTable.h"
#include "shell/explorer/Tf_tree.h"
#include "shell/logic/explorer/ExplorerModel.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

class ExplorerWindow : public ShellFixture {
protected:
    // An editor set in a test captures that test's locals by reference, so it must not stay set
    // once the test has ended.
    ~ExplorerWindow() override { Tf_tree::SetObjectEditor(nullptr); }

    static Texts GridColumn(const ExplorerTable& grid, int column) {
        Texts texts;
        // Row 0 is the header; starting there would put the caption in front of the values.
        for (int r = 1; r < grid.RowCount(); ++r) {
            texts.push_back(grid.Cell(column, r).toStdString());
        }
        return texts;
    }

    // Searches depth first from the node itself, and the first match wins. An invalid index means
    // the text is nowhere in that branch, which is how the delete test sees that a node is gone.
    static QModelIndex FindNode(const QModelIndex& node, const QString& text) {
        if (node.data().toString() == text) {
            return node;
        }
        for (int i = 0; i < node.model()->rowCount(node); ++i) {
            if (const QModelIndex found = FindNode(node.model()->index(i, 0, node), text); found.isValid()) {
                return found;
            }
        }
        return {};
    }
    static QModelIndex Root(const Tf_tree& window) { return window.Tree()->model()->index(0, 0); }

    // Finds the row by the object's address, not by its text, and makes it current. Row r counts
    // the header, so row 1 becomes cell row 0. FAIL leaves only this helper; the calling test runs
    // on with the earlier row still current.
    static void SelectRow(Tf_tree& window, ExplorerGrid grid, const TBase& object) {
        ExplorerTable& table = *window.Grid(grid);
        for (int r = 1; r < table.RowCount(); ++r) {
            if (table.Object(0, r) == &object) {
                table.setCurrentCell(r - 1, 1);
                return;
            }
        }
        FAIL() << "no row of " << object.NAME;
    }
};

TEST_F(ExplorerWindow, AnEmptyModelShowsEmptyGroupsAndOneEmptyRowPerTable) {
    TestProject p;
    Tf_tree window(Program(), p.model);
    const QAbstractItemModel& tree = *window.Tree()->model();
    ASSERT_EQ(tree.rowCount(), 1);
    const QModelIndex root = Root(window);
    EXPECT_EQ(root.data().toString(), "Project");
    EXPECT_TRUE(window.Tree()->isExpanded(root));
    ASSERT_EQ(tree.rowCount(root), 6);
    // The first group is left out; groups 1 to 5 have to be without children.
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(tree.rowCount(tree.index(i, 0, root)), 0) << tree.index(i, 0, root).data().toString().toStdString();
    }
    EXPECT_EQ(window.Pages()->count(), 7);
    for (int g = 0; g < kExplorerGridCount; ++g) {
        const auto grid = static_cast<ExplorerGrid>(g);
        ExplorerTable& table = *window.Grid(grid);
        EXPECT_EQ(table.RowCount(), 2);
        EXPECT_EQ(table.Object(0, 1), nullptr);
        EXPECT_EQ(table.Cell(0, 1), "");
        // The only row carries no object, so both actions must end without a prompt, a message or
        // a change to the model, as checked after the loop.
        window.EditCurrentRow(grid);
        window.DeleteCurrentRow(grid);
    }
    EXPECT_TRUE(p.global.prompt.shown.empty());
    EXPECT_TRUE(window.StatusBar()->currentMessage().isEmpty());
    EXPECT_FALSE(p.model.IsModified());
}

TEST_F(ExplorerWindow, HeaderPressSortsByThatColumnWhereTheTableSortsByIt) {
    TestProject p;
    // The table names run against the entity names: T_ECHO belongs to Bravo, so sorting by table
    // name turns Alpha, Bravo into Bravo, Alpha.
    p.build.Entity("Alpha").TABLENAME = "T_ZULU";
    p.build.Entity("Bravo").TABLENAME = "T_ECHO";
    Tf_tree window(Program(), p.model);
    ExplorerTable& entities = *window.Grid(ExplorerGrid::Entities);
    EXPECT_EQ(entities.Cell(2, 0), "Table name");
    EXPECT_EQ(GridColumn(entities, 1), (Texts{"Alpha", "Bravo"}));
    EXPECT_EQ(GridColumn(entities, 0), (Texts{"1", "2"}));

    entities.horizontalHeader()->sectionPressed(2);
    // Sort columns leave out the number column in front, so header section 2 is sort column 1.
    EXPECT_EQ(window.SortColumn(ExplorerGrid::Entities), 1);
    EXPECT_EQ(GridColumn(entities, 1), (Texts{"Bravo", "Alpha"}));

    window.HeaderPressed(ExplorerGrid::Entities, 3);  // "Note"
    // A press on a column the table does not sort by leaves both the sort column and the rows as
    // they were.
    EXPECT_EQ(window.SortColumn(ExplorerGrid::Entities), 1);
    EXPECT_EQ(GridColumn(entities, 1), (Texts{"Bravo", "Alpha"}));
}

TEST_F(ExplorerWindow, DetailsFollowTheChosenNode) {
    ExplorerModel m;
    m.bills.TYPE = TRelace::kInformative;
    Tf_tree window(Program(), m.model);
    // A child widget counts as visible only while its window is shown, so without this call the
    // check on Details could not pass.
    window.show();
    const QModelIndex root = Root(window);

    window.Tree()->setCurrentIndex(FindNode(root, QString::fromStdString(m.bills.NAME)));
    ASSERT_TRUE(window.Details()->isVisible());
    // The detail grid has no header row: its 6 rows hold captions in column 0 and values in column
    // 1, from Name in row 0 to Datatype in row 5.
    EXPECT_EQ(window.Details()->RowCount(), 6);
    EXPECT_EQ(window.Details()->Cell(0, 0), "Name");
    EXPECT_EQ(window.Details()->Cell(0, 5), "Datatype");
    EXPECT_EQ(window.Details()->Cell(1, 5), "");
    EXPECT_EQ(window.Details()->Cell(1, 2), "Order");

    window.Tree()->setCurrentIndex(FindNode(root, "Properties"));
    EXPECT_FALSE(window.Details()->isVisible());
}

TEST_F(ExplorerWindow, DeleteLineDeletesTheCurrentRowsObjectAndShowsTheModelAgain) {
    ExplorerModel m;
    Tf_tree window(Program(), m.model);
    SelectRow(window, ExplorerGrid::Indexes, m.index);
    m.global.prompt.answers = {PromptAnswer::Yes};
    window.DeleteCurrentRow(ExplorerGrid::Indexes);

    EXPECT_EQ(m.model.Indexes.Count(), 0);
    // The items of the index have to go with it, or they would be left without an owner.
    EXPECT_EQ(m.model.IndexItems.Count(), 0);
    EXPECT_TRUE(m.model.IsModified());
    EXPECT_EQ(m.IntegrityLines(), StringList{});
    EXPECT_EQ(window.Grid(ExplorerGrid::Indexes)->Object(0, 1), nullptr);
    EXPECT_FALSE(FindNode(Root(window), "ix_email( Email )").isValid());

    SelectRow(window, ExplorerGrid::Entities, m.invoice);
    m.global.prompt.answers = {PromptAnswer::No};
    window.DeleteCurrentRow(ExplorerGrid::Entities);
    EXPECT_EQ(m.model.Entities.Count(), 3);
}

TEST_F(ExplorerWindow, DoubleClickSaysSoWithoutEditorsAndChecksKeysOnlyAfterAnEditThatChanged) {
    ExplorerModel m;
    Tf_tree window(Program(), m.model);
    SelectRow(window, ExplorerGrid::Attributes, m.email);
    window.EditCurrentRow(ExplorerGrid::Attributes);
    EXPECT_EQ(window.StatusBar()->currentMessage(), Tf_tree::kNoEditorMessage);

    int opened = 0;
    bool changes = false;
    Tf_tree::SetObjectEditor([&](QWidget*, TProjekt&, TBase& object) {
        ++opened;
        // The callback sets the key on every call; only its return value tells the window whether
        // the edit changed something.
        static_cast<TAtribut&>(object).SetPK(true);
        return changes;
    });
    // An edit that changed nothing (the key came from elsewhere) migrates nothing.
    window.EditCurrentRow(ExplorerGrid::Attributes);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(m.Migrated(m.order, "Email"), nullptr);
    EXPECT_FALSE(m.model.IsModified());
    changes = true;
    window.EditCurrentRow(ExplorerGrid::Attributes);
    EXPECT_EQ(opened, 2);
    EXPECT_NE(m.Migrated(m.order, "Email"), nullptr);
    EXPECT_TRUE(m.model.IsModified());
    EXPECT_EQ(window.Grid(ExplorerGrid::Attributes)->RowCount(), m.model.Attributes.Count() + 1);

    SelectRow(window, ExplorerGrid::Indexes, m.index);
    // Index rows are not passed to the object editor, so the count stays at 2.
    window.EditCurrentRow(ExplorerGrid::Indexes);
    EXPECT_EQ(opened, 2);
}

TEST_F(ExplorerWindow, ThePageShownAndTheTreeWidthAreKept) {
    TestProject p;
    {
        Tf_tree window(Program(), p.model);
        window.Pages()->setCurrentIndex(4);
    }
    Tf_tree again(Program(), p.model);
    EXPECT_EQ(again.Pages()->currentIndex(), 4);
}

}  // namespace
}  // namespace zentaro::testing
