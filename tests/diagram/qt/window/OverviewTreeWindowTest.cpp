#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>

#include "WindowFixture.h"
#include "diagram/controller/IObjectEditors.h"
#include "diagram/shapes/tgraph_Proces.h"
#include "diagram/shapes/tgraph_entita.h"
#include "support/project/LevelledShopModel.h"

// The overview tree beside the diagram: choosing its nodes, and the diagram's changes reaching it.
namespace zentaro::testing {
namespace {

struct TreeWindow : WindowFixture {
    tf_design& Shown() {
        tf_design& w = Open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }
    QTreeWidget& Tree() { return window->Tree(); }
    // The item at the path of texts ("ERD/Orders/Line"), each item on the way opened as the user
    // opens it; nullptr when there is none.
    QTreeWidgetItem* Item(const std::string& path) {
        QTreeWidgetItem* item = Tree().invisibleRootItem();
        size_t start = 0;
        while (item != nullptr && start <= path.size()) {
            const size_t end = std::min(path.find('/', start), path.size());
            const QString text = QString::fromStdString(path.substr(start, end - start));
            QTreeWidgetItem* next = nullptr;
            Expand(*item);
            for (int i = 0; i < item->childCount() && next == nullptr; ++i) {
                next = item->child(i)->text(0) == text ? item->child(i) : nullptr;
            }
            item = next;
            start = end + 1;
        }
        return item;
    }
    void Expand(QTreeWidgetItem& item) {
        if (&item != Tree().invisibleRootItem()) {
            Tree().expandItem(&item);
        }
    }
    std::vector<std::string> Children(const std::string& path) {
        std::vector<std::string> texts;
        if (QTreeWidgetItem* item = Item(path)) {
            Expand(*item);
            for (int i = 0; i < item->childCount(); ++i) {
                texts.push_back(item->child(i)->text(0).toStdString());
            }
        }
        return texts;
    }
    // "parent/item" of the current item.
    std::string Current() {
        const QTreeWidgetItem* item = Tree().currentItem();
        if (item == nullptr) {
            return "";
        }
        return (item->parent() != nullptr ? item->parent()->text(0).toStdString() + "/" : "") +
               item->text(0).toStdString();
    }
    // The item made current as the keyboard does it; the window takes it after the event loop.
    void Choose(const std::string& path) {
        QTreeWidgetItem* item = Item(path);
        ASSERT_NE(item, nullptr) << path;
        Tree().setCurrentItem(item);
        QCoreApplication::processEvents();
    }
    tgraph_Proces* ProcessShape(int32_t processId) {
        for (TGraph_Base* shape : window->Controller().Shapes()) {
            auto* process = dynamic_cast<tgraph_Proces*>(shape);
            if (process != nullptr && process->ObjectId() == processId) {
                return process;
            }
        }
        return nullptr;
    }
    // A double click as the user gives it: the first click selects, the second opens.
    void DoubleClick(const TGraph_Base& shape, Qt::KeyboardModifiers modifiers) {
        const QPoint at = CentreOf(shape);
        QTest::mouseClick(window->Panel().viewport(), Qt::LeftButton, modifiers, at);
        QTest::mouseDClick(window->Panel().viewport(), Qt::LeftButton, modifiers, at);
        QCoreApplication::processEvents();
    }
    // The centre of a shape as a point of the panel's viewport.
    QPoint CentreOf(const TGraph_Base& shape) {
        const Point p = window->Controller().LogicalToDevice({shape.X + shape.W / 2, shape.Y + shape.H / 2});
        return QPoint(p.x, p.y) - window->Panel().ScrollPosition();
    }

    LevelledShop shop{p};
};

TEST(OverviewTreeWindow, ShowsTheModelWithTheShownSubmodelSelected) {
    TreeWindow f;
    f.Shown();
    EXPECT_EQ(f.Children("ERD"), (std::vector<std::string>{"Main model", "Billing", "Orders"}));
    EXPECT_EQ(f.Children("ERD/Main model"), (std::vector<std::string>{"account", "Customer", "Line", "Order"}));
    EXPECT_EQ(f.Children("DFD/Main process"), (std::vector<std::string>{"1 - Ship", "2 - Order", "2 - Bill"}));
    EXPECT_EQ(f.Children("DFD/Main process/2 - Order"), (std::vector<std::string>{"2.1 - Check", "2.2 - Pack"}));
    EXPECT_EQ(f.Current(), "ERD/Main model");
}

TEST(OverviewTreeWindow, AProcessNodeShowsItsLevelAndTheMainProcessTheTopLevel) {
    TreeWindow f;
    tf_design& w = f.Shown();
    // A click, as the user gives it.
    QTreeWidgetItem* order = f.Item("DFD/Main process/2 - Order");
    QTest::mouseClick(f.Tree().viewport(), Qt::LeftButton, Qt::NoModifier, f.Tree().visualItemRect(order).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Document().Kind(), DiagramKind::Dfd);
    EXPECT_EQ(w.Document().CurrentDfdLevel(), f.shop.order.ID);
    EXPECT_EQ(f.Count(graph_kind::kProcess), 3);  // Check, Pack and the image of Ship
    EXPECT_NE(f.ProcessShape(f.shop.check.ID), nullptr);

    f.Choose("DFD/Main process");
    EXPECT_EQ(w.Document().CurrentDfdLevel(), 0);
    EXPECT_EQ(f.Count(graph_kind::kProcess), 4);
    EXPECT_NE(f.ProcessShape(f.shop.order.ID), nullptr);

    f.Choose("ERD/Orders");
    EXPECT_EQ(w.Document().Kind(), DiagramKind::Erd);
    EXPECT_EQ(w.Document().CurrentSubmodelId(), w.Project().Submodels.FindByName("Orders")->ID);
    EXPECT_EQ(f.Count(graph_kind::kEntity), 2);
}

TEST(OverviewTreeWindow, RootsAndLowestLevelProcessesRefuseSelection) {
    TreeWindow f;
    tf_design& w = f.Shown();
    for (const char* path : {"ERD", "DFD", "DFD/Main process/2 - Order/2.2 - Pack"}) {
        f.Choose(path);
        EXPECT_EQ(f.Current(), "ERD/Main model") << path;
        EXPECT_EQ(w.Document().Kind(), DiagramKind::Erd) << path;
    }
}

TEST(OverviewTreeWindow, AnEntityUnderASubmodelSwitchesToItAndScrollsItIntoViewWithAMargin) {
    TreeWindow f;
    tf_design& w = f.Shown();
    const int32_t customerId = w.Project().Entities.FindByName("Customer")->ID;
    f.Choose("ERD/Billing/Customer");
    EXPECT_EQ(w.Document().CurrentSubmodelId(), w.Project().Submodels.FindByName("Billing")->ID);
    const tgraph_entita* shape = w.Controller().FindEntityShape(customerId);
    ASSERT_NE(shape, nullptr);
    const Point bottomRight = w.Controller().LogicalToDevice({shape->X + shape->W, shape->Y + shape->H});
    const QSize view = w.Panel().viewport()->size();
    EXPECT_EQ(w.Panel().ScrollPosition(), QPoint(bottomRight.x - view.width() + 5, bottomRight.y - view.height() + 5));
    EXPECT_EQ(w.Controller().Selection().Focused(), shape);
}

TEST(OverviewTreeWindow, TheKindButtonsSelectTheNodeOfWhatIsShown) {
    TreeWindow f;
    tf_design& w = f.Shown();
    w.Document().ChangeDiagramKind(DiagramKind::Dfd);
    EXPECT_EQ(f.Current(), "DFD/Main process");
    f.Choose("DFD/Main process/2 - Order");
    w.Document().ChangeDiagramKind(DiagramKind::Erd);
    EXPECT_EQ(f.Current(), "ERD/Main model");
    w.Document().ChangeDiagramKind(DiagramKind::Dfd);
    EXPECT_EQ(f.Current(), "Main process/2 - Order");
    EXPECT_EQ(w.Document().CurrentDfdLevel(), f.shop.order.ID);
}

TEST(OverviewTreeWindow, CtrlDoubleClickOnAProcessEntersItsLevelAndSelectsItsNode) {
    TreeWindow f;
    tf_design& w = f.Shown();
    f.Choose("DFD/Main process");
    tgraph_Proces* order = f.ProcessShape(f.shop.order.ID);
    ASSERT_NE(order, nullptr);
    f.DoubleClick(*order, Qt::ControlModifier);
    EXPECT_EQ(w.Document().CurrentDfdLevel(), f.shop.order.ID);
    EXPECT_EQ(f.Current(), "Main process/2 - Order");
    EXPECT_EQ(f.Count(graph_kind::kProcess), 3);

    // A lowest-level process has no inside to enter.
    tgraph_Proces* pack = f.ProcessShape(f.shop.pack.ID);
    ASSERT_NE(pack, nullptr);
    f.DoubleClick(*pack, Qt::ControlModifier);
    EXPECT_EQ(w.Document().CurrentDfdLevel(), f.shop.order.ID);
}

TEST(OverviewTreeWindow, InsertedAndDeletedEntitiesAndProcessesChangeTheNodes) {
    TreeWindow f;
    tf_design& w = f.Shown();
    w.Document().SelectTool(ToolCode::Entity, false);
    QTest::mouseClick(w.Panel().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    const TEntita& added = *w.Project().Entities.GetItem(w.Project().Entities.Count() - 1);
    EXPECT_NE(f.Item("ERD/Main model/" + added.NAME), nullptr);

    w.Controller().Selection().Deselect();
    w.Controller().Selection().SetFocus(
        w.Controller().FindEntityShape(w.Project().Entities.FindByName("Customer")->ID));
    f.p.global.prompt.answers = {PromptAnswer::Yes};
    QTest::keyClick(&w, Qt::Key_Delete);
    EXPECT_EQ(f.Item("ERD/Main model/Customer"), nullptr);
    EXPECT_TRUE(f.Children("ERD/Billing").empty());

    f.Choose("DFD/Main process");
    w.Document().SelectTool(ToolCode::Process, false);
    QTest::mouseClick(w.Panel().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    const TProces& process = *w.Project().Processes.GetItem(w.Project().Processes.Count() - 1);
    const std::string node = "3 - " + process.NAME;
    EXPECT_EQ(f.Children("DFD/Main process"), (std::vector<std::string>{"1 - Ship", "2 - Order", "2 - Bill", node}));

    w.Controller().Selection().Deselect();
    w.Controller().Selection().SetFocus(f.ProcessShape(f.shop.order.ID));
    f.p.global.prompt.answers = {PromptAnswer::Yes};
    QTest::keyClick(&w, Qt::Key_Delete);
    EXPECT_EQ(f.Children("DFD/Main process"), (std::vector<std::string>{"1 - Ship", "2 - Bill", node}));
}

TEST(OverviewTreeWindow, AProcessEditedToLowestLevelLosesItsChildNodes) {
    struct LowestLevel : IObjectEditors {
        bool EditProcess(TProjekt&, TProces& process) override {
            process.LOWESTLEVEL = true;
            return true;
        }
    } editors;
    TreeWindow f;
    tf_design& w = f.Shown();
    w.Document().SetEditors(&editors);
    f.Choose("DFD/Main process");
    f.DoubleClick(*f.ProcessShape(f.shop.order.ID), Qt::NoModifier);
    EXPECT_TRUE(f.Children("DFD/Main process/2 - Order").empty());
    f.Choose("DFD/Main process/2 - Order");
    EXPECT_EQ(w.Document().CurrentDfdLevel(), 0);  // refused now
    w.Document().SetEditors(nullptr);
}

TEST(OverviewTreeWindow, EnterAndDoubleClickOnAnEntityNodeOpenItsEditor) {
    struct Counting : IObjectEditors {
        bool EditEntity(TProjekt&, TEntita& entity) override {
            edited.push_back(entity.NAME);
            return false;
        }
        std::vector<std::string> edited;
    } editors;
    TreeWindow f;
    tf_design& w = f.Shown();
    w.Document().SetEditors(&editors);
    f.Choose("ERD/Main model/Line");
    f.Tree().setFocus();
    QTest::keyClick(&f.Tree(), Qt::Key_Return);
    QTreeWidgetItem* order = f.Item("ERD/Orders/Order");
    f.Tree().scrollToItem(order);
    const QPoint at = f.Tree().visualItemRect(order).center();
    QTest::mouseClick(f.Tree().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(f.Tree().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    w.Document().SetEditors(nullptr);
    EXPECT_EQ(editors.edited, (std::vector<std::string>{"Line", "Order"}));
    EXPECT_EQ(w.Document().CurrentSubmodelId(), w.Project().Submodels.FindByName("Orders")->ID);
}

TEST(OverviewTreeWindow, AHiddenTreeIsLeftAloneAndBuiltWholeWhenShown) {
    TreeWindow f;
    tf_design& w = f.Shown();
    w.Document().SetTreeVisible(false);
    w.Controller().InsertEntityAt(400, 300);
    const TEntita& added = *w.Project().Entities.GetItem(w.Project().Entities.Count() - 1);
    EXPECT_EQ(f.Item("ERD/Main model/" + added.NAME), nullptr);
    w.Document().SetTreeVisible(true);
    EXPECT_NE(f.Item("ERD/Main model/" + added.NAME), nullptr);
    EXPECT_EQ(f.Current(), "ERD/Main model");
}

TEST(OverviewTreeWindow, ANodeWhoseObjectWentBehindItsBackDoesNothingAndTheTreeIsBuiltAgain) {
    TreeWindow f;
    tf_design& w = f.Shown();
    // A script deletes a submodel without telling the tree.
    const int32_t orders = w.Project().Submodels.FindByName("Orders")->ID;
    w.Project().Submodels.DeleteById(orders);
    f.Choose("ERD/Orders");
    EXPECT_EQ(w.Document().CurrentSubmodelId(), 0);
    EXPECT_EQ(f.Item("ERD/Orders"), nullptr);
    EXPECT_EQ(f.Current(), "ERD/Main model");
}

}  // namespace
}  // namespace zentaro::testing
