/*
 * Drives the entity dialog through its real widgets and checks what ends up in the model, in the
 * diagram and in the dialog's own grids. The dialog is reached by a double click on a box, by the
 * controller, by the explorer or by building it directly. Where an action opens a modal dialog,
 * its handler is registered with OnNextModal first, because the opening call does not return until
 * that dialog is closed. The fixture's helpers turn grids, tree and model into plain text lists,
 * so that an expectation compares whole columns at once.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <map>
#include <tuple>

#include "diagram/qt/DrawingPanel.h"
#include "editors/SampleDesignTest.h"
#include "editors/entity/Tf_entita_view.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "shell/explorer/ExplorerTable.h"
#include "shell/explorer/Tf_tree.h"
#include "support/shell/AltKeys.h"

namespace zentaro::testing {
namespace {

// Adds to the sample design the lookups and mouse gestures the tests share. OpenSample() must run
// before the other members are used, since they work on the opened design and its model.
class EntityDialogs : public SampleDesignTest {
protected:
    // Hides the base method of the same name and builds on it. The modified flag is cleared last,
    // so a later IsModified() tells what the test's own steps did and not what the setup did.
    void OpenSample() {
        SampleDesignTest::OpenSample();
        design->ChangeDisplayLevel(DisplayLevel::Attributes);
        Model().SetModified(false);
    }
    TEntita& Order() { return *Model().Entities.FindByName("Order"); }
    // The header of the entity's box, on the panel's viewport.
    QPoint BoxHeader(const TEntita& entity) {
        // The entity must have a shape on the current diagram, because the found pointer is
        // dereferenced at once.
        const tgraph_entita& box = *design->Controller().FindEntityShape(entity.ID);
        const Point p = design->Controller().LogicalToDevice({box.X + box.W / 2, box.Y + 3});
        // Device coordinates count from the start of the scrolled content, while mouse events sent
        // to the viewport count from its visible corner, hence the subtraction.
        return QPoint(p.x, p.y) - design->Panel().ScrollPosition();
    }
    // The entity's attributes in the model by their order numbers.
    Texts ModelAttributes(const TEntita& entity) {
        std::vector<const TAtribut*> attributes;
        for (const TAtribut* attribute : Model().Attributes.Items()) {
            if (attribute->ENTITYID == entity.ID) {
                attributes.push_back(attribute);
            }
        }
        // The model's list need not be in order of Ordinal. A stable sort keeps attributes with
        // equal ordinals in list order, so the result is the same on every run.
        std::stable_sort(attributes.begin(), attributes.end(),
                         [](const TAtribut* a, const TAtribut* b) { return a->Ordinal < b->Ordinal; });
        Texts names;
        for (const TAtribut* attribute : attributes) {
            names.push_back(attribute->NAME);
        }
        return names;
    }
    // Finds a grid by its object name. The result is a reference, so the name must belong to a
    // table inside the given dialog.
    static QTableWidget& Grid(QWidget& dialog, const char* name) {
        auto* grid = dialog.findChild<QTableWidget*>(name);
        EXPECT_NE(grid, nullptr) << name;
        return *grid;
    }
    // A cell without an item gives an empty string instead of being skipped, so the index in the
    // result stays equal to the row.
    static Texts Column(const QTableWidget& grid, int column) {
        Texts texts;
        for (int row = 0; row < grid.rowCount(); ++row) {
            texts.push_back(grid.item(row, column) != nullptr ? grid.item(row, column)->text().toStdString() : "");
        }
        return texts;
    }
    // Reduces icons to text that can be compared: "key" where the key cell has an icon, an empty
    // string where it has none. Unlike Column(), it needs an item in the key cell of every row.
    static Texts KeyPictures(const QTableWidget& grid) {
        Texts shown;
        for (int row = 0; row < grid.rowCount(); ++row) {
            shown.push_back(grid.item(row, Tf_entita_view::kAtrKey)->icon().isNull() ? "" : "key");
        }
        return shown;
    }
    // visualRect() gives viewport coordinates, which is why the gestures below send their events
    // to grid.viewport() and not to the grid.
    static QPoint CellCenter(const QTableWidget& grid, int row, int column) {
        return grid.visualRect(grid.model()->index(row, column)).center();
    }
    // Sends a plain click to the cell before the double click, as a user's hand would.
    static void DoubleClick(QTableWidget& grid, int row, int column) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(grid, row, column));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(grid, row, column));
    }
    // Presses, moves and releases the left button over column 2, where the attribute grid shows
    // the names. The row lands at index `to` and those between shift by one: dragging 3 to 1 turns
    // OrderId, OrderDate, CustomerId, Total into OrderId, Total, OrderDate, CustomerId.
    static void DragRow(QTableWidget& grid, int from, int to) {
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, CellCenter(grid, from, 2));
        QTest::mouseMove(grid.viewport(), CellCenter(grid, to, 2));
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, CellCenter(grid, to, 2));
    }
    // Flattens a tree depth first, parent before children. Each level of recursion puts two more
    // spaces before the texts it gets back, so a node two levels down, such as Customer under
    // Parents under Relationship, ends up with four.
    static std::vector<std::string> TreeTexts(const QTreeWidgetItem& node) {
        std::vector<std::string> texts{node.text(0).toStdString()};
        for (int i = 0; i < node.childCount(); ++i) {
            for (const std::string& text : TreeTexts(*node.child(i))) {
                texts.push_back("  " + text);
            }
        }
        return texts;
    }
};

TEST_F(EntityDialogs, ADoubleClickOnABoxEditsItAndTheBoxShowsAQuickAddedAttribute) {
    OpenSample();
    EXPECT_EQ(ShownRows(Order()), (Texts{"OrderId", "OrderDate", "CustomerId"}));
    // The click point is worked out before the handler is set, while the box still has its
    // original size.
    const QPoint at = BoxHeader(Order());
    OnNextModal([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Entity");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("e_entita")->text(), "Order");
        QTableWidget& attributes = Grid(dialog, "g_atrib");
        EXPECT_EQ(Column(attributes, 2), (Texts{"OrderId", "OrderDate", "CustomerId"}));
        // CustomerId is a foreign key here and carries the same picture as the primary key
        // OrderId.
        EXPECT_EQ(KeyPictures(attributes), (Texts{"key", "", "key"}));
        auto* tree = dialog.findChild<QTreeWidget*>("tv_relace");
        EXPECT_EQ(TreeTexts(*tree->topLevelItem(0)),
                  (Texts{"Relationship", "  Parents", "    Customer", "  Children", "    OrderLine"}));
        EXPECT_TRUE(tree->topLevelItem(0)->child(1)->isExpanded());

        auto* quick = dialog.findChild<QLineEdit*>("e_quickadd");
        auto* add = dialog.findChild<QPushButton*>("b_quickadd");
        auto* ok = dialog.findChild<QPushButton*>("b_ok");
        EXPECT_FALSE(add->isEnabled());
        // Blanks alone do not count as a name, so the add button must stay disabled and OK must
        // stay the default.
        QTest::keyClicks(quick, "   ");
        EXPECT_FALSE(add->isEnabled());
        EXPECT_TRUE(ok->isDefault());
        // The line now holds "   Shipped " with the earlier blanks in front. The grid is expected
        // to show "Shipped", so this also covers the trimming at both ends.
        QTest::keyClicks(quick, "Shipped ");
        EXPECT_TRUE(add->isEnabled());
        EXPECT_TRUE(add->isDefault());
        EXPECT_FALSE(ok->isDefault());
        QTest::keyClick(quick, Qt::Key_Return);  // the default button adds
        EXPECT_EQ(Column(attributes, 2), (Texts{"OrderId", "OrderDate", "CustomerId", "Shipped"}));
        // Rows count from 0, so the fourth attribute, just added, is the current one.
        EXPECT_EQ(attributes.currentRow(), 3);
        EXPECT_TRUE(quick->text().isEmpty());
        // With the line empty again the default returns to OK, so a further Return would accept
        // the dialog instead of adding.
        EXPECT_TRUE(ok->isDefault());
        EXPECT_TRUE(dialog.grab().save("entity-dialog.png"));
        Click(dialog, "b_ok");
    });
    // The double click opens the modal dialog, and the handler above runs while that call is still
    // in progress. The expectations after it see the state once OK has closed the dialog.
    QTest::mouseClick(design->Panel().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(design->Panel().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownRows(Order()), (Texts{"OrderId", "OrderDate", "CustomerId", "Shipped"}));
    EXPECT_EQ(ModelAttributes(Order()), (Texts{"OrderId", "OrderDate", "CustomerId", "Shipped"}));
    EXPECT_TRUE(Model().IsModified());
}

TEST_F(EntityDialogs, CancelAfterMovesTogglesAndDeletionsLeavesTheModelAsItWas) {
    OpenSample();
    // Comparing the whole model as XML catches a change in any saved part, not just in the
    // attributes the dialog touched.
    const std::string before = ModelXml();
    OnNextModal([this](QWidget& dialog) {
        QTableWidget& attributes = Grid(dialog, "g_atrib");
        // The steps build on each other: the drag gives OrderDate, OrderId, CustomerId, and moving
        // row 2 up then gives OrderDate, CustomerId, OrderId. The row numbers below refer to that
        // last order, so row 1 is the foreign key CustomerId.
        DragRow(attributes, 1, 0);
        EXPECT_EQ(Column(attributes, 2), (Texts{"OrderDate", "OrderId", "CustomerId"}));
        attributes.setCurrentCell(2, 2);
        Click(dialog, "b_atrup");
        EXPECT_EQ(Column(attributes, 2), (Texts{"OrderDate", "CustomerId", "OrderId"}));
        EXPECT_EQ(attributes.currentRow(), 1);
        // A foreign key keeps its key and stays; a free attribute goes.
        DoubleClick(attributes, 1, Tf_entita_view::kAtrKey);
        EXPECT_EQ(KeyPictures(attributes), (Texts{"", "key", "key"}));
        Click(dialog, "b_atrdelete");
        EXPECT_EQ(prompt.shown.back().text, "Foreign key cannot be deleted");
        // Row 0 is OrderDate, which is no key, so its deletion goes through and the two keys
        // remain.
        attributes.setCurrentCell(0, 2);
        Click(dialog, "b_atrdelete");
        EXPECT_EQ(Column(attributes, 2), (Texts{"CustomerId", "OrderId"}));
        // After the deletion row 1 is OrderId. The toggle adds one more kind of change for Cancel
        // to throw away.
        DoubleClick(attributes, 1, Tf_entita_view::kAtrNotNull);
        // One answer for each press of Cancel below: the first is refused and leaves the dialog
        // open, the second is confirmed and closes it.
        prompt.answers = {PromptAnswer::No, PromptAnswer::Yes};
        Click(dialog, "b_cancel");
        EXPECT_TRUE(dialog.isVisible());  // No keeps the changes
        Click(dialog, "b_cancel");
    });
    design->Controller().EditEntityById(Order().ID);
    EXPECT_EQ(prompt.shown.back().text, "Discard all the changes ?");
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(Model().IsModified());
}

TEST_F(EntityDialogs, AttributesIndexesAndKeysComeFromTheirDialogsAndOkWritesThemInOrder) {
    OpenSample();
    TEntita& order = Order();
    std::vector<int32_t> toDo;
    // Replaces the hook that shows the to-do list with a recorder. Kind and id are appended as a
    // pair, so one call leaves exactly two numbers, and a second call would show as four.
    DesignDialogs().showToDoList = [&toDo](QWidget*, TProjekt&, int32_t kind, int32_t id) {
        toDo.insert(toDo.end(), {kind, id});
    };
    // The dialog is built directly and shown without blocking, so the test can press its buttons
    // in turn and keep using its grids between the nested modal dialogs.
    Tf_entita_view dialog(*global, Model(), order);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget& attributes = Grid(dialog, "g_atrib");
    QTableWidget& indexes = Grid(dialog, "g_index");

    OnNextModal([](QWidget& attribute) {
        EXPECT_EQ(attribute.windowTitle(), "Attribute");
        QTest::keyClicks(attribute.findChild<QLineEdit*>("e_nazev"), "Total");
        Click(attribute, "b_ok");
    });
    Click(dialog, "b_atradd");
    EXPECT_EQ(Column(attributes, 2), (Texts{"OrderId", "OrderDate", "CustomerId", "Total"}));
    EXPECT_EQ(attributes.currentRow(), 3);

    OnNextModal([](QWidget& index) {
        QTableWidget& choices = Grid(index, "grid1");
        // The column's row is looked up by its text, so the test does not depend on the order in
        // which the index dialog lists the attributes.
        const QList<QTableWidgetItem*> found = choices.findItems("OrderDate", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // The double click picks OrderDate for the index; the name is typed afterwards and both
        // are taken over by OK.
        DoubleClick(choices, found.front()->row(), 1);
        QTest::keyClicks(index.findChild<QLineEdit*>("e_nazev"), "ix_date");
        Click(index, "b_ok");
    });
    Click(dialog, "b_indexadd");
    EXPECT_EQ(Column(indexes, 1), Texts{"ix_date"});
    EXPECT_EQ(Column(indexes, 2), Texts{"OrderDate"});

    // Renaming the column shows in the index grid.
    OnNextModal([](QWidget& attribute) {
        auto* column = attribute.findChild<QLineEdit*>("e_colname");
        column->setText("ORDER_DATE");
        Click(attribute, "b_ok");
    });
    // Row 1 is OrderDate. Only its column name is changed, and the index grid, which showed
    // "OrderDate" until now, must follow without the index being edited.
    dialog.EditAttribute(1);
    EXPECT_EQ(Column(indexes, 2), Texts{"ORDER_DATE"});

    // Moves the new attribute Total from the last row to the second, so that OK has an order to
    // write that differs from the order of adding.
    DragRow(attributes, 3, 1);
    Click(dialog, "b_todo");
    EXPECT_EQ(toDo, (std::vector<int32_t>{2, order.ID}));
    Click(dialog, "b_ok");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.Changed());
    // ModelAttributes() sorts by Ordinal, so this holds only if OK stored the grid's row order in
    // the ordinals.
    EXPECT_EQ(ModelAttributes(order), (Texts{"OrderId", "Total", "OrderDate", "CustomerId"}));
    const TIndex* index = nullptr;
    // The index got its ID inside the dialog, so it is found by its entity and its name.
    for (const TIndex* candidate : Model().Indexes.Items()) {
        if (candidate->ENTITYID == order.ID && candidate->NAME == "ix_date") {
            index = candidate;
        }
    }
    ASSERT_NE(index, nullptr);
    Texts items;
    for (const TIndex_item* item : Model().IndexItems.Items()) {
        if (item->INDEXID == index->ID) {
            // An index item refers to its attribute by ID. Following that ID to the column name
            // shows that the link points to the renamed attribute in the model.
            items.push_back(Model().Attributes.FindById(item->ATTRIBUTEID)->COLNAME);
        }
    }
    EXPECT_EQ(items, Texts{"ORDER_DATE"});
    EXPECT_TRUE(Model().IsModified());
}

// An Alt key two visible controls share only moves the focus between them: Alt+E never edited the
// attribute, and Alt+K after it switched the page.
// The attribute grid's texts show whole: a column is at least as wide as its longest text (and
// never narrower than it starts), also after an attribute with a longer one is added.
// A keyboard user reaches the quick-add line and the buttons past a grid with one Tab.
TEST_F(EntityDialogs, TabLeavesEachGridForTheNextControl) {
    OpenSample();
    Tf_entita_view dialog(*global, Model(), Order());
    dialog.show();
    // A widget has keyboard focus only while its window is active, so the window is activated and
    // waited for before any hasFocus() check.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* pages = dialog.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    for (const char* name : {"g_atrib", "g_index", "g_altkeys"}) {
        QTableWidget& grid = Grid(dialog, name);
        // indexOf() needs the page widget itself, which is the grid's direct parent. The page must
        // be in front because a grid on a hidden page cannot take the focus.
        pages->setCurrentIndex(pages->indexOf(grid.parentWidget()));
        grid.setCurrentCell(0, 1);
        grid.setFocus();
        ASSERT_TRUE(grid.hasFocus()) << name;
        QTest::keyClick(&grid, Qt::Key_Tab);
        EXPECT_FALSE(grid.hasFocus()) << name;
        // By default Tab in a Qt table goes to the next cell. The unchanged column shows that the
        // key left the grid instead of moving inside it.
        EXPECT_EQ(grid.currentColumn(), 1) << name;
    }
}

TEST_F(EntityDialogs, AttributeColumnsFitTheirTexts) {
    OpenSample();
    TEntita& order = Order();
    TDict_item& longType = *Model().DictTypes.AddNew();
    longType.NAME = "INT AUTO_INCREMENT UNSIGNED";
    // The long type is assigned before the dialog is built, so this part tests the widths worked
    // out at opening. The quick-add below tests the widths after a change.
    Model().Attributes.FindByName("OrderDate")->DICTTYPEID = longType.ID;
    Tf_entita_view dialog(*global, Model(), order);
    dialog.show();
    QTableWidget& attributes = Grid(dialog, "g_atrib");
    // Measures each text in the grid's own font and asks for 6 pixels more than that: a text 100
    // pixels wide needs a column of at least 106. A cell without an item needs no text width. The
    // first row that fails is reported with both numbers.
    const auto fits = [&attributes](int column) {
        for (int row = 0; row < attributes.rowCount(); ++row) {
            const QTableWidgetItem* item = attributes.item(row, column);
            const int needed = item != nullptr ? attributes.fontMetrics().horizontalAdvance(item->text()) : 0;
            if (attributes.columnWidth(column) < needed + 6) {
                return ::testing::AssertionFailure()
                       << "row " << row << " needs " << needed << ", has " << attributes.columnWidth(column);
            }
        }
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(fits(Tf_entita_view::kAtrType));
    // These are the smallest widths allowed, which hold even where the texts are short.
    EXPECT_GE(attributes.columnWidth(Tf_entita_view::kAtrName), 140);
    EXPECT_GE(attributes.columnWidth(Tf_entita_view::kAtrKey), 36);

    auto* quick = dialog.findChild<QLineEdit*>("e_quickadd");
    QTest::keyClicks(quick, "AVeryLongAttributeNameThatTheNameColumnMustShowWhole");
    QTest::keyClick(quick, Qt::Key_Return);
    EXPECT_TRUE(fits(Tf_entita_view::kAtrName));
    EXPECT_TRUE(fits(Tf_entita_view::kAtrColumn));
    dialog.reject();
}

TEST_F(EntityDialogs, EveryPageAnswersEachAltKeyWithOneControl) {
    OpenSample();
    Tf_entita_view dialog(*global, Model(), Order());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // An empty map means that no page has an Alt key shared by several controls.
    EXPECT_EQ(SharedAltKeysOnEachPage(dialog), (std::map<std::string, std::vector<Texts>>{}));

    auto* pages = dialog.findChild<QTabWidget*>();
    // Makes OrderDate the current row, so Alt+E must open that attribute, while Alt+A must open a
    // dialog with an empty name.
    Grid(dialog, "g_atrib").setCurrentCell(1, 2);
    for (const auto& [key, title, name] :
         {std::tuple{Qt::Key_E, "Attribute", "OrderDate"}, std::tuple{Qt::Key_A, "Attribute", ""}}) {
        // The modal dialog of the previous pass took the activation, and Alt keys reach the
        // buttons only in the active window.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        std::string opened;
        std::string edited;
        // Polls for a modal dialog whenever the event loop is idle, including the loop the modal
        // dialog runs itself. If none opens, `opened` stays empty and the comparison below fails.
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // Stopped first, so that the timer does not fire again while the dialog is being
                // read and cancelled.
                watch.stop();
                opened = modal->windowTitle().toStdString();
                edited = modal->findChild<QLineEdit*>("e_nazev")->text().toStdString();
                Click(*modal, "b_cancel");
            }
        });
        watch.start();
        QTest::keyClick(&dialog, key, Qt::AltModifier);
        // A button clicks when its shown press ends.
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            // The loop keeps events running until the button is released, and waits for the next
            // event instead of spinning.
            while (button->isDown()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        }
        QCoreApplication::processEvents();
        watch.stop();
        EXPECT_EQ(opened, title) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(edited, name);
        // The shortcut must not have switched to another page.
        EXPECT_EQ(pages->currentIndex(), 0);
    }
}

TEST_F(EntityDialogs, TheExplorerOpensTheSameDialog) {
    OpenSample();
    TEntita& order = Order();
    Tf_tree explorer(*global, Model());
    ExplorerTable& grid = *explorer.Grid(ExplorerGrid::Entities);
    // Object() counts the grid's rows from 1 and setCurrentCell() from 0, so the entity found at r
    // = 3 is selected as row 2.
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (grid.Object(0, r) == &order) {
            grid.setCurrentCell(r - 1, 1);
        }
    }
    OnNextModal([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Entity");
        auto* name = dialog.findChild<QLineEdit*>("e_entita");
        // Selecting the old name first makes the typed text replace it rather than extend it.
        name->selectAll();
        QTest::keyClicks(name, "Purchase");
        Click(dialog, "b_ok");
    });
    explorer.EditCurrentRow(ExplorerGrid::Entities);
    EXPECT_EQ(order.NAME, "Purchase");
    EXPECT_TRUE(Model().IsModified());
}

}  // namespace
}  // namespace zentaro::testing
