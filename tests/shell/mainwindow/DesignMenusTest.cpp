#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "diagram/qt/DrawingPanel.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "model/objects/TSubmodel.h"
#include "project/dfd/DfdObjects.h"
#include "project/gallery/TGalerie.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/DesignMenus.h"
#include "shell/design/DesignWindow.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/shell/RecordingFileChooser.h"

// The diagram window's menus, keys, popups and entry slots inside the main window.
namespace zentaro {
namespace {

using testing::MainWindowFixture;

class DesignMenusTest : public MainWindowFixture {
protected:
    ~DesignMenusTest() override { DesignDialogs() = DesignEntries(); }

    DesignWindow& Open(const std::string& name = "menus.dm2") {
        if (main == nullptr) {
            main = std::make_unique<Tf_mdimain>(*global, Tf_mdimain::Options{{}, false});
            main->resize(1000, 800);
            main->show();
            QApplication::setActiveWindow(main.get());
        }
        IDesignWindow* design = main->OpenFile(SampleCopy(name));
        EXPECT_NE(design, nullptr);
        auto* window = dynamic_cast<DesignWindow*>(design->Widget());
        window->Project().SetModified(false);
        return *window;
    }
    bool InMenuBar(const DesignWindow& window, const char* caption) const {
        for (QAction* item : main->menuBar()->actions()) {
            if (item->text() == caption) {
                return item->menu() == window.MenuSet().FindItem("Model Explorer")->parent() ||
                       item->menu()->actions().contains(window.MenuSet().FindItem("Delete"));
            }
        }
        return false;
    }
    // The item of the popup with that caption.
    static QAction* PopupItem(DesignWindow& window, DiagramPopup popup, const QString& caption) {
        window.MenuSet().Refresh();
        for (QAction* item : window.MenuSet().Popup(popup)->actions()) {
            if (item->text() == caption) {
                return item;
            }
        }
        return nullptr;
    }
    static void Focus(DesignWindow& window, TGraph_Base* shape) {
        window.Controller().Selection().Deselect();
        window.Controller().Selection().SetFocus(shape);
    }

    std::unique_ptr<Tf_mdimain> main;
};

TEST_F(DesignMenusTest, TheMenusOfTheActiveWindowJoinTheMenuBarAndLeaveWhenAnotherIs) {
    DesignWindow& first = Open("first.dm2");
    EXPECT_TRUE(InMenuBar(first, "&Edit"));
    EXPECT_TRUE(InMenuBar(first, "&Model"));
    DesignWindow& second = Open("second.dm2");
    EXPECT_FALSE(InMenuBar(first, "&Edit"));
    EXPECT_TRUE(InMenuBar(second, "&Edit"));
    main->Frame().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first.parentWidget()));
    EXPECT_TRUE(InMenuBar(first, "&Model"));
    EXPECT_FALSE(InMenuBar(second, "&Model"));
    // "Beta Version" only with the program's beta switch.
    int menus = 0;
    for (QAction* item : main->menuBar()->actions()) {
        menus += item->text() == "Beta Version";
    }
    EXPECT_EQ(menus, 0);
    global->Settings.beta = true;
    EXPECT_EQ(first.Menus().size(), 5u);
}

TEST_F(DesignMenusTest, CtrlArrowsScrollByFifteenAndToolLettersWorkOnTheDiagramOnly) {
    DesignWindow& w = Open();
    w.Document().ChangeZoom(140);
    w.Document().ScrollTo({100, 100});
    w.Panel().viewport()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QTest::keyClick(w.Panel().viewport(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(w.Panel().viewport(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(w.Panel().ScrollPosition(), QPoint(115, 115));
    QTest::keyClick(w.Panel().viewport(), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(w.Panel().viewport(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(w.Panel().ScrollPosition(), QPoint(100, 100));

    QTest::keyClick(w.Panel().viewport(), Qt::Key_E);
    EXPECT_EQ(w.Tool(), ToolCode::Entity);
    QTest::keyClick(w.Panel().viewport(), Qt::Key_X);
    EXPECT_EQ(w.Tool(), ToolCode::Pointer);
    w.Tree().setFocus();
    QTest::keyClick(&w.Tree(), Qt::Key_E);
    EXPECT_EQ(w.Tool(), ToolCode::Pointer);
    // The Insert items follow the tool and the kind.
    w.SelectTool(ToolCode::Note, false);
    w.MenuSet().Refresh();
    EXPECT_TRUE(w.MenuSet().FindItem("Note")->isChecked());
    EXPECT_FALSE(w.MenuSet().FindItem("Process")->isEnabled());
    w.Project().SetModified(false);
}

TEST_F(DesignMenusTest, ARightClickShowsThePopupOfItsKindAndDfdItemsFollowTheObject) {
    DesignWindow& w = Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QTest::mouseClick(w.Panel().viewport(), Qt::RightButton, {}, QPoint(3, 3));
    QMenu* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, w.MenuSet().Popup(DiagramPopup::Diagram));
    shown->close();

    // Data-flow objects: a decomposed process holds an image of a top-level store.
    TProjekt& m = w.Project();
    TProces& sell = *m.Processes.AddNew();
    sell.NAME = "Sell";
    TDataStore& stock = *m.DataStores.AddNew();
    stock.NAME = "Stock";
    TDataStore& image = *m.DataStores.AddNew();
    image.PARENTID = stock.ID;
    image.PROCESSID = sell.ID;
    TProces& shipImage = *m.Processes.AddNew();
    shipImage.PARENTID = sell.ID;
    shipImage.PROCESSID = sell.ID;
    shipImage.POSITION = {300, 300};
    m.RefreshLinks();
    w.ChangeDiagramKind(DiagramKind::Dfd);
    Focus(w, FindDfdShape(w.Controller(), sell.ID, TDataFlow::kEndProcess));
    EXPECT_TRUE(PopupItem(w, DiagramPopup::Process, "Delete Process")->isEnabled());
    EXPECT_TRUE(PopupItem(w, DiagramPopup::Process, "Edit Process")->isEnabled());
    Focus(w, FindDfdShape(w.Controller(), stock.ID, TDataFlow::kEndDataStore));
    EXPECT_FALSE(PopupItem(w, DiagramPopup::DataStore, "Remove Data Store From This Process")->isEnabled());
    w.Document().SetDfdLevel(sell.ID);
    Focus(w, FindDfdShape(w.Controller(), image.ID, TDataFlow::kEndDataStore));
    EXPECT_TRUE(PopupItem(w, DiagramPopup::DataStore, "Remove Data Store From This Process")->isEnabled());
    Focus(w, FindDfdShape(w.Controller(), shipImage.ID, TDataFlow::kEndProcess));
    EXPECT_FALSE(PopupItem(w, DiagramPopup::Process, "Delete Process")->isEnabled());
    EXPECT_FALSE(PopupItem(w, DiagramPopup::Process, "Color")->isEnabled());
    EXPECT_NE(PopupItem(w, DiagramPopup::DataFlow, "Disconnect Form Target"), nullptr);
    w.Project().SetModified(false);
}

TEST_F(DesignMenusTest, EmptySlotsDisableTheirItemsAndFilledOnesRunTheStepsAfterTheirDialogs) {
    DesignWindow& w = Open();
    main->UpdateCommands();
    for (const char* caption : {"Submodels", "Data Flow Table", "Entity order", "Database Conversion",
                                "Compare Versions", "Insert Model into Version Manager", "Script console"}) {
        w.MenuSet().Refresh();
        EXPECT_FALSE(w.MenuSet().FindItem(caption)->isEnabled()) << caption;
    }
    EXPECT_FALSE(main->Action(Command::BtnSubmodels)->isEnabled());
    EXPECT_FALSE(PopupItem(w, DiagramPopup::Diagram, "Submodel Properties")->isEnabled());

    std::vector<std::string> opened;
    DesignDialogs().submodels = [&](IDesignWindow& window) {
        opened.push_back("submodels");
        window.Project().Submodels.FindById(window.CurrentSubmodelId())->NAME = "Whole model";
        return true;
    };
    DesignDialogs().databaseConversion = [&](IDesignWindow& window) {
        opened.push_back("conversion");
        window.Project().SetModified(true);
    };
    DesignDialogs().createVersionedProject = [&](IDesignWindow&) { opened.push_back("version"); };
    DesignDialogs().processOrder = [&](IDesignWindow& window) {
        opened.push_back("order");
        for (TProces* process : window.Project().Processes.Items()) {
            process->PROCESSNO = 100 - process->PROCESSNO;
        }
    };
    main->UpdateCommands();
    EXPECT_TRUE(main->Action(Command::BtnSubmodels)->isEnabled());
    main->Action(Command::BtnSubmodels)->trigger();
    EXPECT_EQ(w.Tree().topLevelItem(0)->child(0)->text(0), "Whole model");
    EXPECT_EQ(w.Tree().currentItem()->text(0), "Whole model");

    w.MenuSet().Refresh();
    w.MenuSet().FindItem("Database Conversion")->trigger();
    // Set up again from the model afterwards; its unsaved changes stay marked.
    EXPECT_TRUE(w.Project().IsModified());

    w.ChangeDiagramKind(DiagramKind::Dfd);
    PopupItem(w, DiagramPopup::DiagramDfd, "Recalculate Process Numbers")->trigger();
    EXPECT_EQ(opened, (std::vector<std::string>{"submodels", "conversion", "order"}));

    w.MenuSet().Refresh();
    EXPECT_TRUE(w.MenuSet().FindItem("Insert Model into Version Manager")->isEnabled());
    w.Document().SetVersionManagerMode(true);
    main->UpdateCommands();
    EXPECT_FALSE(w.MenuSet().FindItem("Insert Model into Version Manager")->isEnabled());
    w.Project().SetModified(false);
}

TEST_F(DesignMenusTest, AGalleryItemDropsOnAnErdAtThePointAndADfdRefusesIt) {
    DesignWindow& w = Open();
    auto item = global->Gallery.NewTypedItem();
    const int32_t id = item->ID;
    item->Fragment.Copy(w.Project(), {w.Project().Entities.GetItem(0)});
    global->Gallery.Add(item.release());
    const int entities = w.Project().Entities.Count();
    const auto drop = [&](const QByteArray& format) {
        QMimeData data;
        data.setData(format, QByteArray::number(id));
        QDragEnterEvent enter(QPoint(60, 70), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w.Panel().viewport(), &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent event(QPointF(60, 70), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w.Panel().viewport(), &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(drop("text/plain"));
    w.ChangeDiagramKind(DiagramKind::Dfd);
    EXPECT_FALSE(drop(kGalleryItemMime));
    EXPECT_EQ(w.Project().Entities.Count(), entities);
    w.ChangeDiagramKind(DiagramKind::Erd);
    EXPECT_TRUE(drop(kGalleryItemMime));
    ASSERT_EQ(w.Project().Entities.Count(), entities + 1);
    const Point at = w.Controller().DeviceToLogical({60 + w.Panel().ScrollPosition().x(), 70});
    EXPECT_EQ(w.Project().Entities.GetItem(entities)->POSITION, (Point{at.x - 5, at.y - 5}));
    w.Project().SetModified(false);
}

TEST_F(DesignMenusTest, OneFocusedEntityEnablesCopyAndAPasteFollows) {
    DesignWindow& w = Open();
    const int entities = w.Project().Entities.Count();
    Focus(w, w.Controller().FindEntityShape(w.Project().Entities.GetItem(0)->ID));
    main->UpdateCommands();
    EXPECT_TRUE(main->Action(Command::BtnCopy)->isEnabled());
    EXPECT_FALSE(main->Action(Command::BtnPaste)->isEnabled());
    main->Action(Command::BtnCopy)->trigger();
    EXPECT_TRUE(main->Action(Command::BtnPaste)->isEnabled());
    main->Action(Command::BtnPaste)->trigger();
    EXPECT_EQ(w.Project().Entities.Count(), entities + 1);
    w.Project().SetModified(false);
    global->Clipboard.Clear();
}

// In a model changed before, whose modified flag tells the main window nothing more, the menu's
// Delete takes Cut and Copy away with the objects.
TEST_F(DesignMenusTest, DeletingTheSelectionFromTheMenuTakesCutAndCopyAway) {
    DesignWindow& w = Open();
    w.Project().SetModified(true);
    const int entities = w.Project().Entities.Count();
    Focus(w, w.Controller().FindEntityShape(w.Project().Entities.GetItem(0)->ID));
    main->UpdateCommands();
    ASSERT_TRUE(main->Action(Command::BtnCut)->isEnabled());
    prompt.answers = {PromptAnswer::Yes};
    w.MenuSet().FindItem("Delete")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w.Project().Entities.Count(), entities - 1);
    EXPECT_FALSE(main->Action(Command::BtnCut)->isEnabled());
    EXPECT_FALSE(main->Action(Command::BtnCopy)->isEnabled());
    w.Project().SetModified(false);
}

TEST_F(DesignMenusTest, LayoutSaveThenLoadThroughTheMenuRoundTrips) {
    DesignWindow& w = Open("layout.dm2");
    testing::RecordingFileChooser files;
    w.Document().SetFileChooser(files);
    files.chosenFile = root / "layout.la2";
    w.MenuSet().FindItem("Save...")->trigger();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].start, root / "layout.la2");
    TEntita& moved = *w.Project().Entities.GetItem(0);
    const Point kept = moved.POSITION;
    moved.POSITION = {kept.x + 400, kept.y + 400};
    w.MenuSet().FindItem("Load...")->trigger();
    EXPECT_EQ(moved.POSITION, kept);
    EXPECT_EQ(w.Controller().FindEntityShape(moved.ID)->X, kept.x);
    w.Project().SetModified(false);
}

}  // namespace
}  // namespace zentaro
