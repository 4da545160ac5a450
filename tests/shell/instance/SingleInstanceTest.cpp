/*
 * Tests how a second start of the program hands its command line to the one already running. Most
 * cases start a probe program as separate processes that share a temporary settings folder, and
 * read its exit code: 0 after a hand-over, 3 when it runs on its own, 5 when no confirmation
 * comes. The running side is either another probe or an object in the test process; in the latter
 * case the test must keep its event loop turning, or nothing is received.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLocalServer>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include "project/settings/SettingsHive.h"
#include "shell/CommandLine.h"
#include "shell/SingleInstance.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// Creates the application on the first call and returns the same one afterwards. The argument
// count and array are static because QApplication keeps referring to them for its whole life.
QApplication& App() {
    static int argc = 1;
    static char name[] = "shell_instance_tests";
    static char* argv[] = {name, nullptr};
    // Never freed: a QApplication destroyed among the static objects at exit crashes.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A settings folder for both starts, with "OneInstance" as given.
QProcessEnvironment Environment(const TempFolder& root, bool oneInstance) {
    // Saved to disk before any process starts, since the probes read the setting from there. The
    // variable goes only into the returned environment, not into that of the test process.
    SettingsHive user(root / "user" / "zentaro2.ini");
    user.Write(ConfigSubKey("desktop"), "OneInstance", oneInstance ? "1" : "0");
    user.Save();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZENTARO_CONFIG_DIR", QString::fromStdString(root.Path().string()));
    return environment;
}

// The server name the probe's starts use with that settings folder.
QString ServerNameFor(const TempFolder& root) {
    // The name is asked for in this process, so the variable is set here just for the call and
    // removed again to keep it from later tests.
    qputenv("ZENTARO_CONFIG_DIR", QByteArray::fromStdString(root.Path().string()));
    QString name = SingleInstance::DefaultServerName();
    qunsetenv("ZENTARO_CONFIG_DIR");
    return name;
}

// Returns at once, without waiting for the process to come up; the caller owns the result. An
// empty folder leaves the working directory as it is.
QProcess* Start(QProcessEnvironment environment, const QStringList& arguments, const fs::path& folder = {}) {
    auto* process = new QProcess;
    process->setProcessEnvironment(environment);
    if (!folder.empty()) {
        process->setWorkingDirectory(QString::fromStdString(folder.string()));
    }
    process->start(ZENTARO_PROBE, arguments);
    return process;
}

// waitForFinished() is false for a process whose end an event loop has already taken in.
bool Ended(QProcess& process, int milliseconds) {
    if (process.state() != QProcess::NotRunning) {
        process.waitForFinished(milliseconds);
    }
    // A process that could not be started is not running either, so that error is ruled out
    // separately.
    return process.state() == QProcess::NotRunning && process.error() != QProcess::FailedToStart;
}

TEST(CommandLine, SwitchesAndFilesAreToldApart) {
    // Switches count in either case and with either sign. "/p" takes the next argument, so "b.dmx"
    // is the file to print and is missing from the list; the last "-P" has nothing after it and
    // leaves that choice alone.
    const CommandLine parsed = ParseCommandLine({"-EMBEDDING", "a.dm2", "/p", "b.dmx", "c.dm2", "-P"});
    EXPECT_TRUE(parsed.embedding);
    EXPECT_EQ(parsed.files, (QStringList{"a.dm2", "c.dm2"}));
    EXPECT_EQ(parsed.printFile, "b.dmx");
    EXPECT_TRUE(ParseCommandLine({}).files.isEmpty());

    // Switches pass through unchanged and "/abs/c.dm2" is still seen as a path despite its slash.
    // "../b.dm2" is resolved against the given folder and comes out as "/home/u/b.dm2".
    EXPECT_EQ(WithAbsolutePaths({"-embedding", "-P", "../b.dm2", "/abs/c.dm2", "d.dm2"}, "/home/u/models"),
              (QStringList{"-embedding", "-P", "/home/u/b.dm2", "/abs/c.dm2", "/home/u/models/d.dm2"}));
}

TEST(SingleInstance, ALaterStartHandsItsWholeCommandLineOverWithAbsolutePaths) {
    App();
    TempFolder root;
    const QProcessEnvironment environment = Environment(root, true);
    std::unique_ptr<QProcess> first(Start(environment, {"serve"}));
    // The second process may start only once the first has reported that it is ready; otherwise it
    // could find nobody to hand over to.
    ASSERT_TRUE(first->waitForReadyRead(10000));
    ASSERT_EQ(first->readLine().trimmed(), "ready");

    // Three names of 100, 100 and 60 characters bring the path past 255, while each name alone
    // stays within the usual limit for a folder name.
    const fs::path deep = root / std::string(100, 'a') / std::string(100, 'b') / std::string(60, 'c');
    fs::create_directories(deep);
    std::unique_ptr<QProcess> second(Start(environment, {"start", "-embedding", "/P", "model.dm2"}, deep));
    ASSERT_TRUE(Ended(*second, 20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);

    ASSERT_TRUE(Ended(*first, 20000));
    EXPECT_EQ(first->exitCode(), 0);
    // The "ready" line was read earlier, so only the received arguments are left. "start" is
    // missing because it is the probe's own mode, not part of the command line handed over.
    const QStringList received = QString::fromUtf8(first->readAll()).split('\n', Qt::SkipEmptyParts);
    const QString file = QString::fromStdString((deep / "model.dm2").string());
    EXPECT_GT(file.size(), 255);
    EXPECT_EQ(received, (QStringList{"arg:-embedding", "arg:/P", "arg:" + file}));
}

TEST(SingleInstance, WithoutTheSettingALaterStartRunsOnItsOwn) {
    App();
    TempFolder root;
    const QProcessEnvironment environment = Environment(root, false);
    std::unique_ptr<QProcess> first(Start(environment, {"serve"}));
    ASSERT_TRUE(first->waitForReadyRead(10000));
    std::unique_ptr<QProcess> second(Start(environment, {"start", "model.dm2"}));
    ASSERT_TRUE(Ended(*second, 20000));
    EXPECT_EQ(second->exitCode(), 3);
    // Nothing was handed over, so the first process is still serving and has to be stopped here.
    first->kill();
    first->waitForFinished(5000);
}

TEST(SingleInstance, ALaterStartWithoutAFileRaisesTheRunningWindow) {
    App();
    TempFolder root;
    const QProcessEnvironment environment = Environment(root, true);
    SingleInstance instance(ServerNameFor(root));
    ASSERT_TRUE(instance.Listen());
    SingleInstance another(instance.ServerName());
    EXPECT_FALSE(another.Listen());

    QWidget window;
    window.showMinimized();
    instance.SetMainWindow(&window);
    // A starting value that is not empty, so that the empty list checked below can only come from
    // the signal.
    QStringList received = {"none yet"};
    QEventLoop loop;
    QObject::connect(&instance, &SingleInstance::ArgumentsReceived, [&](const QStringList& arguments) {
        received = arguments;
        loop.quit();
    });
    // Ends the wait after 20 seconds if the signal never comes; the checks below then fail instead
    // of the test hanging.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    std::unique_ptr<QProcess> second(Start(environment, {"start"}));
    loop.exec();
    EXPECT_TRUE(received.isEmpty());
    EXPECT_FALSE(window.isMinimized());
    ASSERT_TRUE(Ended(*second, 20000));
    EXPECT_EQ(second->exitCode(), 0);
}

// The files of a hand-over may bring up a box; the later start may be gone before it closes.
// It has had its answer before that, and the instance never writes to its freed socket.
TEST(SingleInstance, TheLaterStartIsAnsweredBeforeItsFilesAreHandled) {
    App();
    TempFolder root;
    const QProcessEnvironment environment = Environment(root, true);
    SingleInstance instance(ServerNameFor(root));
    ASSERT_TRUE(instance.Listen());

    std::unique_ptr<QProcess> second;
    bool answeredFirst = false;
    QEventLoop loop;
    QObject::connect(&instance, &SingleInstance::ArgumentsReceived, [&](const QStringList&) {
        // This blocks the event loop of the receiving side, so the later start can end in time
        // only if its answer went out before the signal.
        answeredFirst = Ended(*second, 20000);
        if (!answeredFirst) {
            second->kill();
            second->waitForFinished(5000);
        }
        // What an open box does: the event loop runs on while the user reads it.
        QEventLoop box;
        QTimer::singleShot(500, &box, &QEventLoop::quit);
        box.exec();
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    // Assigned after the handler is connected but before the loop runs; the handler is called from
    // that loop and so finds the process set.
    second.reset(Start(environment, {"start", (root / "missing.dm2").string().c_str()}));
    loop.exec();
    EXPECT_TRUE(answeredFirst);
    EXPECT_EQ(second->exitCode(), 0);
}

// An instance that takes the connection but never confirms: the later start says so.
TEST(SingleInstance, ALaterStartThatGetsNoConfirmationFails) {
    App();
    TempFolder root;
    const QProcessEnvironment environment = Environment(root, true);
    const QString name = ServerNameFor(root);
    QLocalServer silent;
    // Removes a socket left behind under this name by an earlier run, which would make listen
    // fail.
    QLocalServer::removeServer(name);
    ASSERT_TRUE(silent.listen(name));

    std::unique_ptr<QProcess> second(Start(environment, {"start-impatient", "model.dm2"}));
    QEventLoop loop;
    // Watched by signal because the silent server, too, needs a running event loop to take the
    // connection.
    QObject::connect(second.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(second->state(), QProcess::NotRunning);
    EXPECT_EQ(second->exitCode(), 5);
}

}  // namespace
}  // namespace zentaro::testing
