/*
 * Runs a script on a model and lets an automation client ask for the closing of that model in the
 * middle of the run. The window, the automation service, the script and the client all live in one
 * thread, so the client's call must be asynchronous and gets served only when the running script
 * lets events in. The reply itself ends the script's loop. A second call after the run shows that
 * the refusal was temporary.
 */
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <cstdlib>

#include "model/common/Text.h"
#include "project/projekt/TProjekt.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/runner/ScriptTemplateRunner.h"
#include "scripting/ui/QtScriptUi.h"
#include "scripting/ui/ScriptRunners.h"
#include "shell/automation/DBusAutomation.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"

// An automation client asks to close a model while an add-in runs on it (under dbus-run-session):
// the add-in's "Log" lets the call in, the model refuses, and once the run is over it closes.
namespace zentaro {
namespace {

class DBusRunLock : public testing::MainWindowFixture {
protected:
    void SetUp() override {
        // ZENTARO_PROGRAM marks the private bus of the service tests.
        if (std::getenv("ZENTARO_PROGRAM") == nullptr || !QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "runs under dbus-run-session with ZENTARO_PROGRAM set";
        }
    }
};

TEST_F(DBusRunLock, AClientCannotCloseTheModelOfARunningAddIn) {
    Tf_mdimain window(*global, Tf_mdimain::Options{{}, false});
    DBusAutomation automation(window);
    // The client addresses the service by its name on the bus, so it has to be registered before
    // the call.
    ASSERT_TRUE(automation.Register());
    window.show();
    IDesignWindow* design = window.OpenFile(SampleCopy("running.dm2"));
    ASSERT_NE(design, nullptr);
    TProjekt& model = design->Project();

    SteadyScriptClock clock;
    QtScriptUi ui;
    ScriptingContext context{prompt, global->ScriptLanguages, clock, global->Settings, [] {}};
    context.definitions = &global->Definitions();
    context.ui = &ui;
    context.dates = &dates;
    InstallScriptRunners(context);
    TTemplate& loop = *global->Definitions().TypeSets.SystemTemplates.AddNew();
    loop.NAME = "Busy";
    loop.LANGUAGE = TTemplate::kJScript;
    // The script logs until it finds the item "answered", which the reply below puts into the
    // context. The limit of 200000 rounds ends the loop even if no reply comes.
    loop.VALUE = SplitLines(
        "function Main() {\n"
        "  for (var i = 0; i < 200000 && InterfaceList.GetInterfaceByName('answered') == null; i++) Log.Writeln(i);\n"
        "}");

    // A connection of its own makes the client a separate peer on the bus, although it lives in
    // this process.
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "run-lock-client");
    QDBusMessage close = QDBusMessage::createMethodCall(DBusAutomation::kServiceName, "/Command2",
                                                        "org.zentaro.ICommand2", "ModelClose");
    close.setArguments({QVariant::fromValue(QDBusObjectPath(automation.PathOf(model)))});
    // A blocking call would stop the very thread that has to answer it. The message is only sent
    // here, and the script's run handles it.
    QDBusPendingCallWatcher watcher(client.asyncCall(close));
    // Any reply, a refusal too, adds the item that the script waits for.
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished,
                     [&] { context.storage.Items.AddItem("answered", model.GetDispatch(), false); });
    // Returns when the script has ended, so everything checked below was settled during the run.
    RunScriptTemplate(context, "Busy", "Main", &model);

    ASSERT_TRUE(watcher.isFinished()) << "the call came in while the script ran";
    EXPECT_TRUE(watcher.isError());
    EXPECT_NE(watcher.error().message().toStdString().find(kScriptOnModelMessage), std::string::npos)
        << watcher.error().message().toStdString();
    // The refused call must leave the window open and active.
    EXPECT_EQ(window.ActiveDesign(), design);
    EXPECT_EQ(model.RunningScripts, 0);

    // BlockWithGui keeps handling events while it waits, so the service in this same thread can
    // answer. The plain blocking mode would wait in vain.
    const QDBusMessage again = client.call(close, QDBus::BlockWithGui);
    EXPECT_EQ(again.type(), QDBusMessage::ReplyMessage) << again.errorMessage().toStdString();
    EXPECT_EQ(global->OpenModels().Count(), 0);
    // Qt keeps named connections until they are disconnected by name, so this one would outlast
    // the test.
    QDBusConnection::disconnectFromBus("run-lock-client");
}

}  // namespace
}  // namespace zentaro
