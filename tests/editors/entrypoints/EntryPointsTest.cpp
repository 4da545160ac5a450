/*
 * Checks that menu commands, toolbar buttons, double clicks and the explorer reach the editor
 * dialogs, and that the results show in the model and the diagram. InstallEditors() connects the
 * dialogs and RemoveEditors() disconnects them, so a test picks one of the two before it opens the
 * sample and looks at the commands. OpenSample() then opens a copy of the sample in the main
 * window and gives the first attribute a dictionary type. Handlers for modal dialogs are
 * registered before the action that opens them, since the action returns after the dialog is
 * closed.
 */
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/qt/DrawingPanel.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "diagram/shapes/tgraph_razitko.h"
#include "editors/InstallEditors.h"
#include "shell/ShellFixture.h"
#include "shell/design/DesignWindow.h"
#include "shell/explorer/ExplorerTable.h"
#include "shell/explorer/Tf_tree.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

// The sample model in the main window, one of its attributes typed by a dictionary type.
class EntryPoints : public MainWindowFixture {
protected:
    // The installed editors are not tied to one window, so they are removed here to keep one test
    // from affecting the next.
    ~EntryPoints() override { RemoveEditors(); }

    // Fills window, money and attribute, which the other members rely on, and returns the design
    // inside that window.
    DesignWindow& OpenSample() {
        window = std::make_unique<Tf_mdimain>(*global, Tf_mdimain::Options{});
        IDesignWindow* opened = window->OpenFile(SampleCopy("m.dm2"));
        EXPECT_NE(opened, nullptr);
        // The cast is to a reference, so a window of another type throws instead of giving a null
        // pointer.
        auto& design = dynamic_cast<DesignWindow&>(*opened);
        TProjekt& model = design.Project();
        money = &ModelBuilder(model).DictType("Money", model.GetDefaultTypeId(), 12);
        attribute = model.Attributes.GetItem(0);
        // The plain data type is cleared, so the attribute's type comes from the dictionary type
        // alone.
        attribute->DATATYPEID = 0;
        attribute->DICTTYPEID = money->ID;
        // The model was changed directly, so the diagram is rebuilt and the commands are refreshed
        // before a test looks at either.
        design.RebuildDiagram();
        window->UpdateCommands();
        return design;
    }
    // Reads the type text from the attribute's row in its entity's shape, thus what the diagram
    // shows and not what the model holds. Without such a row the returned text makes the caller's
    // comparison fail in a readable way.
    std::string ShownTypeText(DesignWindow& design) const {
        const tgraph_entita* shape = design.Controller().FindEntityShape(attribute->ENTITYID);
        EXPECT_NE(shape, nullptr);
        for (const TGraph_Atribut& row : shape->Rows()) {
            if (row.attributeId == attribute->ID) {
                return row.typeText;
            }
        }
        return "no row";
    }
    static void Rename(QWidget& itemDialog, const QString& name) {
        auto* edit = itemDialog.findChild<QLineEdit*>("e_name");
        // ASSERT leaves this function only, and it can be used here because the function returns
        // void.
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, name);
        itemDialog.findChild<QPushButton*>("b_ok")->click();
    }

    // The title of the modal dialog the action opens, which is then cancelled.
    static std::string OpenedTitle(const std::function<void()>& action) {
        // Captured by reference, which works because action() does not return before the dialog is
        // closed. If no dialog opens, the result is an empty string.
        QString shown;
        OnNextModal([&shown](QWidget& modal) {
            shown = modal.windowTitle();
            static_cast<QDialog&>(modal).reject();
        });
        action();
        return shown.toStdString();
    }
    // A double click on the shape as the user gives it: the first click selects, the second opens.
    static void DoubleClick(DesignWindow& design, const TGraph_Base& shape) {
        // Aims at the middle of the shape, then takes off the scroll position, because the events
        // go to the panel's viewport.
        const Point p = design.Controller().LogicalToDevice({shape.X + shape.W / 2, shape.Y + shape.H / 2});
        const QPoint at = QPoint(p.x, p.y) - design.Panel().ScrollPosition();
        QTest::mouseClick(design.Panel().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(design.Panel().viewport(), Qt::LeftButton, {}, at);
    }
    // Title blocks are kept with the connectors, notes with the shapes.
    template <class Shape>
    static Shape* FirstShape(DesignWindow& design) {
        // Both lists are searched, shapes first, and the first object of the wanted type is
        // returned, or null if neither list has one.
        for (const tlistbase* list : {&design.Controller().Shapes(), &design.Controller().Connectors()}) {
            for (TGraph_Base* shape : *list) {
                if (auto* found = dynamic_cast<Shape*>(shape)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    std::unique_ptr<Tf_mdimain> window;
    // Both pointers refer to objects owned by the model. The dictionary dialog replaces the
    // model's types when it is accepted, so money must not be used after that.
    TDict_item* money = nullptr;
    TAtribut* attribute = nullptr;
};

TEST_F(EntryPoints, WithoutTheEditorsTheirCommandsStayDisabled) {
    // The editors are removed before the window opens, so its commands are first worked out
    // without them.
    RemoveEditors();
    DesignWindow& design = OpenSample();
    EXPECT_FALSE(design.CanRun(DesignAction::ShowDictionary));
    EXPECT_FALSE(window->Action(Command::BtnDictionary)->isEnabled());
}

TEST_F(EntryPoints, TheDictionaryOpensFromTheModelWindowAndTheDiagramShowsItsChanges) {
    InstallEditors(*global);
    DesignWindow& design = OpenSample();
    EXPECT_TRUE(design.CanRun(DesignAction::ShowDictionary));
    EXPECT_TRUE(window->Action(Command::BtnDictionary)->isEnabled());
    design.ChangeViewFlag(ViewFlag::DictionaryTypes, true);
    EXPECT_EQ(ShownTypeText(design), "Money");
    OnNextModal([this](QWidget& list) {
        auto* grid = list.findChild<QTreeWidget*>("Grid1");
        grid->setCurrentItem(grid->findItems("Money", Qt::MatchExactly, 0).front());
        // The item dialog opens from inside the list dialog, so its handler is registered within
        // the outer one, just before the button that opens it.
        OnNextModal([](QWidget& item) { Rename(item, "Amount"); });
        list.findChild<QPushButton*>("b_edit")->click();
        list.findChild<QPushButton*>("b_ok")->click();
    });
    design.Project().SetModified(false);
    // The ID is saved now, because the object behind money does not survive the dialog's OK. The
    // checks below find the type by this ID.
    const int32_t moneyId = money->ID;
    design.Run(DesignAction::ShowDictionary);
    // The dictionary's types were replaced by the dialog's copies, IDs kept.
    ASSERT_NE(design.Project().DictTypes.FindById(moneyId), nullptr);
    EXPECT_EQ(design.Project().DictTypes.FindById(moneyId)->NAME, "Amount");
    EXPECT_EQ(ShownTypeText(design), "Amount");
    EXPECT_TRUE(design.Project().IsModified());
}

TEST_F(EntryPoints, TheUsersRolesAndToDoButtonsOpenTheirLists) {
    InstallEditors(*global);
    OpenSample();
    for (auto [command, title] :
         {std::pair{Command::BtnUsers, "Users"}, std::pair{Command::BtnUsersRoles, "Users Roles"},
          std::pair{Command::BtnToDoList, "To-Do list"}}) {
        QAction* action = window->Action(command);
        ASSERT_TRUE(action->isEnabled()) << title;
        QString shown;
        OnNextModal([&shown](QWidget& modal) {
            shown = modal.windowTitle();
            static_cast<QDialog&>(modal).reject();
        });
        action->trigger();
        EXPECT_EQ(shown.toStdString(), title);
    }
    // After the to-do list is closed, the flag must not claim that it is still open.
    EXPECT_FALSE(global->ToDoOpen);
}

TEST_F(EntryPoints, ModelPropertiesAndSubmodelsOpenFromTheButtonsAndByDoubleClicks) {
    InstallEditors(*global);
    DesignWindow& design = OpenSample();
    for (auto [command, title] :
         {std::pair{Command::BtnModelProperties, "Model Properties"}, std::pair{Command::BtnSubmodels, "Submodels"}}) {
        QAction* action = window->Action(command);
        ASSERT_TRUE(action->isEnabled()) << title;
        EXPECT_EQ(OpenedTitle([action] { action->trigger(); }), title);
    }
    auto* stamp = FirstShape<tgraph_razitko>(design);
    auto* note = FirstShape<tgraph_freetext>(design);
    ASSERT_NE(stamp, nullptr);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(OpenedTitle([&] { DoubleClick(design, *stamp); }), "Model Properties");
    // The note is looked up again after the first dialog, so the test does not rely on shapes
    // outliving it.
    note = FirstShape<tgraph_freetext>(design);
    EXPECT_EQ(OpenedTitle([&] { DoubleClick(design, *note); }), "Text block");
    // Every dialog opened here was cancelled, so the model must count as unchanged.
    EXPECT_FALSE(design.Project().IsModified());
}

TEST_F(EntryPoints, ANewSubmodelIsListedAndShowsItsCheckedEntities) {
    InstallEditors(*global);
    DesignWindow& design = OpenSample();
    TProjekt& model = design.Project();
    std::vector<std::string> checked;
    OnNextModal([&checked](QWidget& editor) {
        editor.findChild<QLineEdit*>("e_nazev")->setText("Customers");
        auto* entities = editor.findChild<QListWidget*>("chl_entity");
        // Checks the first two entities and notes their names as listed, to be compared with the
        // diagram later.
        for (int i = 0; i < 2; ++i) {
            entities->item(i)->setCheckState(Qt::Checked);
            checked.push_back(entities->item(i)->text().toStdString());
        }
        editor.findChild<QPushButton*>("b_ok")->click();
    });
    ASSERT_TRUE(design.Document().NewSubmodel(false));
    const TSubmodel* added = model.Submodels.FindByName("Customers");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(design.CurrentSubmodelId(), added->ID);
    // Refreshes the main window before its submodel list is searched for the new name.
    window->UpdateCommands();
    QComboBox* submodels = nullptr;
    for (auto* combo : window->findChildren<QComboBox*>()) {
        // The list is told from other combo boxes by its tooltip.
        if (combo->toolTip() == "Submodels") {
            submodels = combo;
        }
    }
    ASSERT_NE(submodels, nullptr);
    EXPECT_GE(submodels->findText("Customers"), 0);
    int shown = 0;
    for (const TEntita* entity : model.Entities.Items()) {
        const bool wanted = std::ranges::find(checked, entity->NAME) != checked.end();
        // Tests both directions: a checked entity must have a shape and an unchecked one must have
        // none.
        EXPECT_EQ(design.Controller().FindEntityShape(entity->ID) != nullptr, wanted) << entity->NAME;
        shown += wanted ? 1 : 0;
    }
    // Guards the loop above, which would also pass if the noted names matched no entity and the
    // diagram were empty.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(model.IsModified());
}

TEST_F(EntryPoints, TheExplorerOpensTheItemDialogOnADictionaryType) {
    InstallEditors(*global);
    DesignWindow& design = OpenSample();
    TProjekt& model = design.Project();
    model.SetModified(false);
    Tf_tree explorer(*global, model);
    ExplorerTable& grid = *explorer.Grid(ExplorerGrid::Dictionary);
    for (int r = 1; r < grid.RowCount(); ++r) {
        // Object() counts rows from 1 and setCurrentCell() from 0, hence r - 1.
        if (grid.Object(0, r) == money) {
            grid.setCurrentCell(r - 1, 1);
        }
    }
    OnNextModal([](QWidget& item) { Rename(item, "Amount"); });
    explorer.EditCurrentRow(ExplorerGrid::Dictionary);
    // Here money is still valid, because the item dialog changes the type in place instead of
    // replacing the dictionary.
    EXPECT_EQ(money->NAME, "Amount");
    EXPECT_TRUE(model.IsModified());
    // Without the editors nothing opens, and the explorer says so.
    RemoveEditors();
    model.SetModified(false);
    explorer.Grid(ExplorerGrid::Entities)->setCurrentCell(0, 1);
    explorer.EditCurrentRow(ExplorerGrid::Entities);
    EXPECT_EQ(explorer.StatusBar()->currentMessage(), Tf_tree::kNoEditorMessage);
    EXPECT_FALSE(model.IsModified());
    // The refusal appears in the status bar alone, with no message box to answer.
    EXPECT_TRUE(prompt.shown.empty());
}

}  // namespace
}  // namespace zentaro::testing
