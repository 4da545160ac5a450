/*
 * Checks the add-ins menu from a script's call down to the click. The menu manager adds items
 * through an adapter to the main window's menu, and a click comes back through the manager's Run
 * function with the template, the function and the active model. The first tests use a manager of
 * their own with a recorded Run; the last one wires a complete scripting context to the same menu
 * and starts the shipped templates through the window's first tick.
 */
#include <QAction>
#include <QMenu>

#include "project/projekt/TProjekt.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/TMenuManager.h"
#include "scripting/ui/QtAddInsMenu.h"
#include "scripting/ui/QtScriptUi.h"
#include "scripting/ui/ScriptRunners.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/SubsystemEntries.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/DispatchCalls.h"

namespace zentaro {
namespace {

using testing::MainWindowFixture;

// The members build on each other: the menu adapter needs the window and the manager is linked to
// the adapter, so their order matters both when they are created and when they go.
class AddInsMenuTest : public MainWindowFixture {
protected:
    AddInsMenuTest() : window(*global, Tf_mdimain::Options{{}, false}), menu(window.AddInsMenu()) {
        manager.SetMenu(&menu);
        // The model is looked up on each call and not remembered, because the active window may
        // change between adding an item and clicking it. Without a design window there is no
        // model.
        manager.ActiveModel = [this]() -> TProjekt* {
            IDesignWindow* design = window.ActiveDesign();
            return design != nullptr ? &design->Project() : nullptr;
        };
    }
    // Unlinks the adapter while it still exists, since the members are destroyed after this body.
    ~AddInsMenuTest() override { manager.SetMenu(nullptr); }

    // Asks the menu's own action, so it also works while the window itself is not shown.
    bool MenuShown() const { return window.AddInsMenu()->menuAction()->isVisible(); }

    Tf_mdimain window;
    QtAddInsMenu menu;
    TMenuManager manager;
};

TEST_F(AddInsMenuTest, ItemsShowTheMenuAndClearHidesIt) {
    EXPECT_FALSE(MenuShown());
    manager.AddMenuItem("Export", "T1", "Run");
    // The same caption again makes a second item, as items are not merged by their text.
    manager.AddMenuItem("Export", "T2", "Main");
    const QList<QAction*> actions = window.AddInsMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "Export");
    EXPECT_EQ(actions[1]->text(), "Export");
    EXPECT_TRUE(MenuShown());

    manager.Clear();
    EXPECT_TRUE(window.AddInsMenu()->actions().isEmpty());
    EXPECT_FALSE(MenuShown());
}

TEST_F(AddInsMenuTest, AClickRunsTheTemplateFunctionOnTheActiveModel) {
    manager.AddMenuItem("Nothing yet", "T0", "Main");
    window.AddInsMenu()->actions().front()->trigger();  // no run function: nothing happens

    std::vector<std::string> runs;
    TProjekt* model = nullptr;
    manager.Run = [&](const std::string& templateName, const std::string& functionName, TProjekt* active) {
        runs.push_back(templateName + "." + functionName);
        model = active;
        // This removes the clicked item while its click is still being handled, so the code behind
        // the click must not rely on the item afterwards.
        manager.Clear();  // a script may clear the menu from its own click
    };
    window.show();
    ASSERT_NE(window.OpenFile(SampleCopy("active.dm2")), nullptr);
    ASSERT_NE(window.ActiveDesign(), nullptr);
    // Called the way a script does, with two arguments. The function name is left out and becomes
    // "Main", hence "Export.Main" below.
    ASSERT_TRUE(
        testing::CallProcedure(manager, "AddMenuItem", {Variant::FromString("Export"), Variant::FromString("Export")})
            .Succeeded());
    // The item added first is still at the front, so the new one is taken from the back.
    window.AddInsMenu()->actions().back()->trigger();
    EXPECT_EQ(runs, std::vector<std::string>{"Export.Main"});
    EXPECT_EQ(model, &window.ActiveDesign()->Project());
    EXPECT_FALSE(MenuShown());
}

// The program's wiring with the shipped definitions: with "Execute event "OnAppStart"" on, the
// first tick runs the start-up template, whose items reach this window's menu, and a click runs
// its add-in on the active model.
TEST_F(AddInsMenuTest, StartUpAddsTheShippedAddIns) {
    SteadyScriptClock clock;
    QtScriptUi ui;
    ScriptingContext context{prompt, global->ScriptLanguages, clock, global->Settings, [] {}};
    context.definitions = &global->Definitions();
    context.ui = &ui;
    context.dates = &dates;
    // The context brings a menu manager of its own, which is linked here to the same adapter and
    // finds the active model by the fixture's function.
    context.menuManager.SetMenu(&menu);
    context.menuManager.ActiveModel = manager.ActiveModel;
    // The entry outlives this test while the context is local, so it is emptied again at the end.
    Subsystems().runStartScripts = InstallScriptRunners(context);
    global->Settings.StartEventEnabled = true;
    window.show();
    // Runs the first tick directly instead of waiting for it.
    window.Tick();
    QStringList captions;
    for (const QAction* action : window.AddInsMenu()->actions()) {
        captions << action->text();
    }
    EXPECT_EQ(captions, (QStringList{"Model statistics", "Export entities to CSV..."}));
    EXPECT_TRUE(MenuShown());

    ASSERT_NE(window.OpenFile(SampleCopy("stats.dm2")), nullptr);
    // Drops earlier boxes, so that the first one left is the add-in's.
    prompt.shown.clear();
    window.AddInsMenu()->actions().front()->trigger();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Entities: 4\nAttributes: 14\nIndexes: 1\nDictionary types: 0");
    // The run has to give the model free again, or it would count as busy from then on.
    EXPECT_EQ(window.ActiveDesign()->Project().RunningScripts, 0);

    Subsystems().runStartScripts = {};
    context.menuManager.SetMenu(nullptr);
}

}  // namespace
}  // namespace zentaro
