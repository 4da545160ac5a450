/*
 * Tests the dialogs of the data-flow diagram on a small model built in SetUp: a client, a process
 * with a level of its own, a data store and the flows between them. DoubleClickOn turns the
 * position of an object's shape into viewport pixels, queues a handler for the dialog and sends
 * mouse events, while a data flow is opened through the controller and the table and order dialogs
 * through design actions. The diagram shows one level at a time, so SetDfdLevel has to select an
 * object's level before its shape can be found. The checks then look at the model, where a change
 * made through an image must show in its master.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "diagram/qt/DrawingPanel.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "editors/SampleDesignTest.h"
#include "editors/entity/Tf_entita_view.h"
#include "shell/logic/design/ModelDocument.h"
#include "shell/widgets/TImpGrid.h"
#include "support/shell/AltKeys.h"

namespace zentaro::testing {
namespace {

// The sample model on its data-flow diagram, with a client sending orders into "Sell", whose
// level holds an image of the client and the flow's image into "Check"; "Stock" keeps Customers.
class DfdDialogs : public SampleDesignTest {
protected:
    void SetUp() override {
        OpenSample();
        TProjekt& m = Model();
        client = m.Terminators.AddNew();
        client->NAME = "Client";
        client->POSITION = {1500, 1500};
        sell = m.Processes.AddNew();
        sell->NAME = "Sell";
        // A process that is not at the lowest level can have contents of its own; check is placed
        // inside this one through its PROCESSID.
        sell->LOWESTLEVEL = false;
        sell->PROCESSNO = m.Processes.NextProcessNo(0);
        sell->POSITION = {1800, 1500};
        stock = m.DataStores.AddNew();
        stock->NAME = "Stock";
        stock->POSITION = {1500, 1800};
        clientInside = m.Terminators.AddNew();
        // PARENTID makes this terminator an image of the client, and PROCESSID puts it on the
        // level of sell. It gets no name of its own.
        clientInside->PARENTID = client->ID;
        clientInside->PROCESSID = sell->ID;
        clientInside->POSITION = {1500, 1500};
        check = m.Processes.AddNew();
        check->NAME = "Check";
        check->LOWESTLEVEL = true;
        check->PROCESSID = sell->ID;
        check->POSITION = {1800, 1500};
        order = Flow(*client, TDataFlow::kEndTerminator, *sell, 0);
        TDataFlow* inside = Flow(*clientInside, TDataFlow::kEndTerminator, *check, sell->ID);
        // Makes the inner flow an image of order, so that both levels show one and the same flow.
        inside->PARENTID = order->ID;
        // Comes after the last ID has been filled in and before the switch to the data-flow
        // diagram, so the diagram is built on a model whose links are up to date.
        m.RefreshLinks();
        design->ChangeDiagramKind(DiagramKind::Dfd);
        // Cleared last, so that a modified flag found by a test comes from the dialog under test
        // and not from this setup.
        m.SetModified(false);
    }
    // Adds a flow that ends in a process. The level is the ID of the process whose inside the flow
    // is drawn on, with 0 for the top level.
    TDataFlow* Flow(const TBase& from, uint8_t fromKind, const TBase& to, int32_t level) {
        TDataFlow* flow = Model().DataFlows.AddNew();
        flow->NAME = "order";
        flow->FROMOBJTYPE = fromKind;
        flow->FROMID = from.ID;
        flow->TOOBJTYPE = TDataFlow::kEndProcess;
        flow->TOID = to.ID;
        flow->PROCESSID = level;
        return flow;
    }
    // Double-clicks the shape of that object on the shown level; the action runs on its dialog.
    void DoubleClickOn(const TBase& object, uint8_t kind, std::function<void(QWidget&)> action) {
        tgraph_shape_dfd* shape = FindDfdShape(design->Controller(), object.ID, kind);
        ASSERT_NE(shape, nullptr) << object.NAME;
        // Aims at the middle of the shape: one that starts at X 1800 and is 100 wide is hit at
        // 1850. The result is converted from model units to device pixels, and the scroll offset
        // is taken off because mouse events use viewport coordinates.
        const Point p = design->Controller().LogicalToDevice({shape->X + shape->W / 2, shape->Y + shape->H / 2});
        const QPoint at = QPoint(p.x, p.y) - design->Panel().ScrollPosition();
        // The checks sit inside the handler, so without this flag a click that opened nothing
        // would pass unnoticed.
        bool opened = false;
        OnNextModal([&opened, action = std::move(action)](QWidget& dialog) {
            opened = true;
            action(dialog);
        });
        QTest::mouseClick(design->Panel().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(design->Panel().viewport(), Qt::LeftButton, {}, at);
        // Lets a dialog that is opened through a queued event come up before the flag is checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(opened) << object.NAME;
    }
    tgraph_dataflow& LineOf(const TDataFlow& flow) {
        // The list can hold connectors of other classes; the cast gives null for those and they
        // are passed over.
        for (TGraph_Base* shape : design->Controller().Connectors()) {
            auto* line = dynamic_cast<tgraph_dataflow*>(shape);
            if (line != nullptr && line->FlowId() == flow.ID) {
                return *line;
            }
        }
        // The ASSERT macros work only in functions that return void, so a missing line is reported
        // by an exception, which GoogleTest turns into a failed test.
        throw std::logic_error("no line");
    }
    static QString Label(QWidget& dialog, const char* name) { return dialog.findChild<QLabel*>(name)->text(); }
    static void Rename(QWidget& dialog, const QString& name) {
        auto* edit = dialog.findChild<QLineEdit*>("e_nazev");
        // Emptied directly, because keyClicks sends nothing for an empty name and the old one
        // would remain.
        edit->clear();
        QTest::keyClicks(edit, name);
    }

    TTerminator* client = nullptr;
    TTerminator* clientInside = nullptr;
    TProces* sell = nullptr;
    TProces* check = nullptr;
    TDataStore* stock = nullptr;
    TDataFlow* order = nullptr;
};

// The steps build on one another in one model: the client renamed through its image must turn up
// as "Buyer" in the flow's dialog, and the process comes last because its OK removes the contents
// of its level.
TEST_F(DfdDialogs, EachKindOfShapeOpensItsDialogOnTheMaster) {
    DoubleClickOn(*stock, TDataFlow::kEndDataStore, [](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Data Store");
        auto* entities = dialog.findChild<QComboBox*>("cb_entity");
        // The first entry is blank and means no entity, which is what the new store has.
        EXPECT_EQ(entities->itemText(0), "");
        EXPECT_EQ(entities->currentIndex(), 0);
        // With the name emptied, choosing the entity Customer fills in "Customer" as the store's
        // name.
        Rename(dialog, "");
        entities->setCurrentIndex(entities->findText("Customer"));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it itself.
        emit entities->activated(entities->currentIndex());
        EXPECT_EQ(dialog.findChild<QLineEdit*>("e_nazev")->text(), "Customer");
        // The box says the opposite of the field behind it: unticked is stored as SkipEntityCheck
        // true.
        dialog.findChild<QCheckBox*>("ch_CheckEntity")->setChecked(false);
        Click(dialog, "b_ok");
    });
    EXPECT_EQ(stock->NAME, "Customer");
    EXPECT_EQ(stock->ENTITYID, Model().Entities.FindByName("Customer")->ID);
    EXPECT_TRUE(stock->SkipEntityCheck);

    DoubleClickOn(*client, TDataFlow::kEndTerminator, [](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Terminator");
        Click(dialog, "b_cancel");
    });
    // The image stands on the level of sell, so the diagram has to go there before its shape can
    // be clicked.
    design->Document().SetDfdLevel(sell->ID);
    // An image edits its master, which every level shows.
    DoubleClickOn(*clientInside, TDataFlow::kEndTerminator, [](QWidget& dialog) {
        Rename(dialog, "Buyer");
        Click(dialog, "b_ok");
    });
    EXPECT_EQ(client->NAME, "Buyer");
    // The image was given no name in SetUp, so "Buyer" can only have come from the master.
    EXPECT_EQ(FindDfdShape(design->Controller(), clientInside->ID, TDataFlow::kEndTerminator)->Name(), "Buyer");

    // The flow order is drawn on the top level, and LineOf searches the connectors of the level
    // being shown.
    design->Document().SetDfdLevel(0);
    OnNextModal([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Data Flow");
        EXPECT_EQ(Label(dialog, "l_from"), "From terminator Buyer");
        // The flow itself ends at Sell, but its image on the inner level goes on to Check, and
        // that is the process the dialog names.
        EXPECT_EQ(Label(dialog, "l_to"), "To process Check");
        Click(dialog, "r_TypDataFlow_1");
        Click(dialog, "b_ok");
    });
    design->Controller().EditDataFlow(LineOf(*order));
    EXPECT_EQ(order->TYPE, TDataFlow::kControlFlow);

    // Lowest level on a decomposed process warns, and OK removes its level's contents (check goes).
    const int32_t checkId = check->ID;
    DoubleClickOn(*sell, TDataFlow::kEndProcess, [this](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Process");
        auto* pages = dialog.findChild<QTabWidget*>();
        // The page at index 1 appears once the box is ticked. Ticking changes the dialog only:
        // LOWESTLEVEL in the model is still false until OK.
        EXPECT_FALSE(pages->isTabVisible(1));
        Click(dialog, "ch_minispecifikace");
        EXPECT_TRUE(pages->isTabVisible(1));
        // One prompt in the whole test so far: the Terminator dialog cancelled above had no
        // changes to ask about.
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text,
                  "Setting specification you would not be able \r\nto split furthermore this process.");
        EXPECT_FALSE(sell->LOWESTLEVEL);
        Click(dialog, "b_ok");
    });
    EXPECT_TRUE(sell->LOWESTLEVEL);
    // Looked up by the ID saved before the dialog ran, because the pointer in check must not be
    // used once its object is removed.
    EXPECT_EQ(Model().Processes.FindById(checkId), nullptr);
    EXPECT_TRUE(Model().IsModified());
}

// Alt+N moved the focus between the name and the Notes page, and never opened the page.
TEST_F(DfdDialogs, EachShapesDialogAnswersEachAltKeyWithOneControl) {
    using Shape = std::pair<const TBase*, uint8_t>;
    // The three shapes stand on the top level, so no change of level is needed between them. Each
    // dialog is cancelled unchanged and leaves the model ready for the next.
    for (const auto& [shape, kind] : {Shape{client, TDataFlow::kEndTerminator}, Shape{stock, TDataFlow::kEndDataStore},
                                      Shape{sell, TDataFlow::kEndProcess}}) {
        DoubleClickOn(*shape, kind, [](QWidget& dialog) {
            EXPECT_EQ(SharedAltKeysOnEachPage(dialog), (std::map<std::string, std::vector<std::vector<std::string>>>{}))
                << dialog.windowTitle().toStdString();
            Click(dialog, "b_cancel");
        });
    }
}

TEST_F(DfdDialogs, ABlankProcessNameIsRefusedAndCancelLeavesTheModelAsItWas) {
    const std::string before = ModelXml();
    DoubleClickOn(*sell, TDataFlow::kEndProcess, [this](QWidget& dialog) {
        // A name of nothing but spaces counts as empty, so OK is refused and the dialog stays
        // open.
        Rename(dialog, "  ");
        Click(dialog, "b_ok");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(prompt.shown.back().text, "Name is empty.");
        // Queued only after the message about the name, so that the answer goes to the question
        // about discarding the changes.
        prompt.answers = {PromptAnswer::Yes};
        Click(dialog, "b_cancel");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(prompt.shown.back().text, "Discard all the changes ?");
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(Model().IsModified());
}

TEST_F(DfdDialogs, EditEntityMigratesTheEntitysNewKeyIntoItsChildren) {
    TEntita& customer = *Model().Entities.FindByName("Customer");
    // Gives the store an entity, which the button for editing the entity then opens.
    stock->ENTITYID = customer.ID;
    DoubleClickOn(*stock, TDataFlow::kEndDataStore, [](QWidget& dialog) {
        // Queued inside the handler of the store's dialog, because the entity dialog opens on top
        // of it while that handler is still running.
        OnNextModal([](QWidget& entity) {
            EXPECT_EQ(entity.windowTitle(), "Entity");
            auto* name = entity.findChild<QLineEdit*>("e_entita");
            name->selectAll();
            QTest::keyClicks(name, "Client");
            QTest::keyClicks(entity.findChild<QLineEdit*>("e_quickadd"), "Region");
            Click(entity, "b_quickadd");
            auto* grid = entity.findChild<QTableWidget*>("g_atrib");
            // Quick add appends the attribute, so the last row is the one for Region.
            const int row = grid->rowCount() - 1;
            const QPoint cell = grid->visualRect(grid->model()->index(row, Tf_entita_view::kAtrKey)).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
            // The double click on the key cell makes Region part of the primary key, and that is
            // what carries it into Order.
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
            Click(entity, "b_ok");
        });
        Click(dialog, "b_EntitaEdit");
        // The store's dialog picks up the entity's new name at once. Its own Cancel does not undo
        // the entity dialog's OK, as the migrated keys below show.
        EXPECT_EQ(dialog.findChild<QComboBox*>("cb_entity")->currentText(), "Client");
        Click(dialog, "b_cancel");
    });
    Texts orderKeys;
    const TEntita& orderEntity = *Model().Entities.FindByName("Order");
    // Gathers Order's foreign key columns in the model's order, so the CustomerId it already had
    // comes before the new Region.
    for (const TAtribut* attribute : Model().Attributes.Items()) {
        if (attribute->ENTITYID == orderEntity.ID && attribute->IsForeignKey()) {
            orderKeys.push_back(attribute->NAME);
        }
    }
    EXPECT_EQ(orderKeys, (Texts{"CustomerId", "Region"}));
}

TEST_F(DfdDialogs, TheTableAndTheOrderOpenThroughTheirEntries) {
    TDataFlow* write = Model().DataFlows.AddNew();
    write->FROMOBJTYPE = TDataFlow::kEndProcess;
    write->FROMID = sell->ID;
    write->TOOBJTYPE = TDataFlow::kEndDataStore;
    write->TOID = stock->ID;
    QString cell;
    OnNextModal([&cell, this](QWidget& dialog) {
        auto& grid = *dialog.findChild<TImpGrid*>("g1");
        for (int c = 1; c < grid.ColCount(); ++c) {
            for (int r = 2; r < grid.RowCount(); ++r) {
                // Row 0 holds the names of the stores and column 0 those of the processes. The
                // cell where Stock and Sell cross reads "Write", since the flow runs from the
                // process to the store.
                if (grid.Cell(c, 0) == "Stock" && grid.Cell(0, r) == "Sell") {
                    cell = grid.Cell(c, r);
                }
            }
        }
        Click(dialog, "b_cancel");
    });
    design->Run(DesignAction::ShowDataFlowTable);
    EXPECT_EQ(cell, "Write");

    Texts shown;
    OnNextModal([&shown](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Process order");
        auto* grid = dialog.findChild<QTableWidget*>("g_procs");
        const int last = grid->rowCount() - 1;
        // Drags the last row to the top: press in it, move to row 0 and release there. The move
        // has to come between press and release for the grid to see a drag.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(last, 1)).center());
        QTest::mouseMove(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {},
                            grid->visualRect(grid->model()->index(0, 1)).center());
        // Numbers the processes in the order now shown, so the row dragged to the top gets 1.
        Click(dialog, "b_recalculate");
        for (int r = 0; r < grid->rowCount(); ++r) {
            // Copied to strings while the dialog is open; the name and the number of the first row
            // give "Sell 1".
            shown.push_back((grid->item(r, 1)->text() + " " + grid->item(r, 2)->text()).toStdString());
        }
        Click(dialog, "b_exit");
    });
    design->Run(DesignAction::ShowProcessOrder);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Sell 1");
    // Leaving through b_exit keeps the new numbers, so the model has them and counts as modified.
    EXPECT_EQ(sell->PROCESSNO, 1);
    EXPECT_TRUE(Model().IsModified());
}

}  // namespace
}  // namespace zentaro::testing
