/*
 * Drives the real program over the session bus and judges it by its replies, by the files it
 * leaves and by its exit code. Each test starts a process with a fresh configuration folder, waits
 * until its service name appears and kills whatever still runs at the end. Models and their parts
 * are known to the client only by object paths, which one reply hands out and later calls use.
 * Short timeouts guard calls that might wait for a user, and saved files are read again in the
 * test's own process for comparison.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "project/modelfile/ModelFile.h"
#include "project/projekt/FileLock.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/SettingsHive.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "support/project/FakeGlobal.h"

// The program started hidden for automation on a private session bus (dbus-run-session), driven
// by a client the way another program would.
namespace zentaro {
namespace {

constexpr const char* kService = "org.zentaro.Zentaro2";
// A call that opened a modal box would never answer; one that shows none answers well within this.
constexpr int kPromptly = 10000;

// Owns one program process per test, so tests share no open models and no settings. The service
// name is the same each time, so two such processes cannot serve side by side on one bus.
class DBusService : public ::testing::Test {
protected:
    // Runs in a fixed order: the settings are on disk and the environment is complete before the
    // program starts, and the test body begins only once the service can be called.
    void SetUp() override {
        const char* program = std::getenv("ZENTARO_PROGRAM");
        if (program == nullptr || !QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "runs under dbus-run-session with ZENTARO_PROGRAM set";
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Gives the program a configuration folder inside the test's own, so the settings of the
        // user running the tests are neither read nor changed.
        environment.insert("ZENTARO_CONFIG_DIR", QString::fromStdString((root / "config").string()));
        // As a user who shares models would have it.
        SettingsHive user(root / "config" / "user" / "zentaro2.ini");
        // Without this setting the lock test below would find no lock held by the program.
        user.Write(ConfigSubKey("directory"), "LockFiles", "1");
        user.Save();
        // Lets the program create its windows without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        // Sends the program's output along with the test's own, so its messages appear next to a
        // failure and nothing has to read them from a pipe.
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, {"-embedding"});
        ASSERT_TRUE(process.waitForStarted(10000));
        QElapsedTimer waited;
        waited.start();
        // A started process is not yet a reachable one, as the name appears on the bus later. It
        // is looked for every 50 ms for up to 30 seconds.
        while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService) && waited.elapsed() < 30000) {
            QThread::msleep(50);
        }
        ASSERT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered(kService));
    }

    // After a test that sent "Exit" there is nothing left to end. Otherwise the program is killed,
    // and the wait lets its service name go before the next test looks for it.
    void TearDown() override {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // Blocks until the reply. When the timeout, in milliseconds, runs out, the caller gets an
    // error message instead of a reply, so a program that hangs fails the test and does not stall
    // it.
    static QDBusMessage Call(const QString& path, const QString& interface, const QString& member,
                             const QVariantList& arguments = {}, int timeout = 30000) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, member);
        call.setArguments(arguments);
        return QDBusConnection::sessionBus().call(call, QDBus::Block, timeout);
    }
    // Shorthand for the members of the command object, which exists without any model being open.
    static QDBusMessage Command(const QString& member, const QVariantList& arguments = {}, int timeout = 30000) {
        return Call("/Command2", "org.zentaro.ICommand2", member, arguments, timeout);
    }
    // Results travel inside a D-Bus variant, which is unwrapped here; a reply without arguments
    // gives an invalid value. An error reply marks the test as failed but does not end it, so
    // callers still get a value to go on with.
    static QVariant Result(const QDBusMessage& reply) {
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first().value<QDBusVariant>().variant();
    }

    // Declared before the process and therefore destroyed after it.
    testing::TempFolder root;
    QProcess process;
};

// The program runs once, in the environment it was started with, which every program it starts
// (database clients, the editor, the browser) inherits: it adds nothing to it, nor starts itself
// again with more.
TEST_F(DBusService, TheProgramRunsInTheEnvironmentItWasGiven) {
    // Linux shows here the environment that the process image was started with, each entry ended
    // by a zero byte. A program that replaced itself by a new start would keep its process id but
    // show the new environment.
    std::ifstream file("/proc/" + std::to_string(process.processId()) + "/environ", std::ios::binary);
    ASSERT_TRUE(file);
    // Sets, because the order of the entries means nothing. Equality finds additions as well as
    // losses.
    std::set<std::string> running;
    for (std::string entry; std::getline(file, entry, '\0');) {
        running.insert(entry);
    }
    std::set<std::string> given;
    for (const QString& entry : process.processEnvironment().toStringList()) {
        given.insert(entry.toStdString());
    }
    EXPECT_EQ(running, given);
}

TEST_F(DBusService, LoadsSavesAndClosesAModel) {
    const std::filesystem::path sample = testing::SourceData() / "samples" / "sample.dm2";
    EXPECT_EQ(Result(Command("ModelCount")).toInt(), 0);

    const QVariant loaded = Result(Command("LoadFromFile", {QString::fromStdString(sample.string())}));
    const QString model = loaded.value<QDBusObjectPath>().path();
    // The number in the path starts at 1 and is separate from the list index, which is 0 for the
    // same model below.
    EXPECT_EQ(model, "/Model/1");
    EXPECT_EQ(Result(Command("ModelCount")).toInt(), 1);
    EXPECT_EQ(Result(Command("Model", {0})).value<QDBusObjectPath>().path(), model);

    // One model is open, so index 1 is the first one beyond the end.
    const QDBusMessage beyond = Command("Model", {1});
    EXPECT_EQ(beyond.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(beyond.errorName(), "org.zentaro.Error.Failed");
    EXPECT_EQ(beyond.errorMessage(), "List index out of bounds (1)");

    const QDBusMessage missing = Command("LoadFromFile", {"/no/such/model.dm2"});
    EXPECT_EQ(missing.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(missing.errorMessage(), "File /no/such/model.dm2 doesn't exist.");

    const std::filesystem::path copy = root / "copy.dm2";
    const QDBusMessage saved = Call(model, "org.zentaro.IModel", "SaveToFile", {QString::fromStdString(copy.string())});
    ASSERT_EQ(saved.type(), QDBusMessage::ReplyMessage) << saved.errorMessage().toStdString();
    // Saving leaves the model open under its old path.
    EXPECT_GT(Result(Call(model, "org.zentaro.IModel", "EntityCount")).toInt(), 0);

    // The saved file holds the same model as the sample.
    testing::FakeGlobal global;
    // Both files are loaded here in the test's process, with the same definitions, so any
    // difference between them comes from the program's load and save.
    global.LoadShippedDefinitions();
    TProjekt original(global);
    TProjekt again(global);
    ASSERT_TRUE(LoadModelFile(original, sample));
    ASSERT_TRUE(LoadModelFile(again, copy));
    // The save records its moment.
    EXPECT_GT(again.TitleBlock.MODIFIED, original.TitleBlock.MODIFIED);
    // The one expected difference is levelled out, so that the rest can be compared as text, line
    // by line.
    original.TitleBlock.MODIFIED = again.TitleBlock.MODIFIED;
    StringList originalXml, againXml;
    WriteXml(original, originalXml);
    WriteXml(again, againXml);
    EXPECT_EQ(originalXml, againXml);

    // The model is passed as a D-Bus object path, the type in which it was handed out, and not as
    // a plain string.
    ASSERT_EQ(Command("ModelClose", {QVariant::fromValue(QDBusObjectPath(model))}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Result(Command("ModelCount")).toInt(), 0);
    const QDBusMessage gone = Call(model, "org.zentaro.IModel", "EntityCount");
    EXPECT_EQ(gone.type(), QDBusMessage::ErrorMessage);

    // These members concern the windows and must also answer when no model is open.
    for (const char* member : {"Hide", "Show", "Tile", "Cascade"}) {
        EXPECT_EQ(Command(member).type(), QDBusMessage::ReplyMessage) << member;
    }
    EXPECT_EQ(Command("NoSuchMember").type(), QDBusMessage::ErrorMessage);
    // The reply to "Exit" still has to arrive, and only then may the process end, with code 0.
    ASSERT_EQ(Command("Exit").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
}

// Nobody answers a box during a client's call: a failing call answers at once with its own message
// followed by what the model would have shown, and a question gets the answer that changes nothing.
TEST_F(DBusService, ACallThatWouldShowABoxAnswersAnErrorInstead) {
    const std::filesystem::path damaged = root / "damaged.dm2";
    // The file exists and can be read, so the failure comes from its contents and not from a
    // missing file as in the test above.
    std::ofstream(damaged) << "This is no model.";
    const QString damagedName = QString::fromStdString(damaged.string());
    for (const char* member : {"LoadFromFile", "LoadModelFromFile"}) {
        const QDBusMessage failed = Command(member, {damagedName}, kPromptly);
        EXPECT_EQ(failed.errorName().toStdString(), "org.zentaro.Error.Failed") << member;
        const QStringList lines = failed.errorMessage().split('\n');
        EXPECT_EQ(lines.first().toStdString(), "The model was not loaded from \"" + damaged.string() + "\".") << member;
        // The reader's reason follows.
        EXPECT_GT(lines.size(), 1) << member;
    }
    // A failed load must not leave a partly read model in the list.
    EXPECT_EQ(Result(Command("ModelCount")).toInt(), 0);

    const std::filesystem::path sample = testing::SourceData() / "samples" / "sample.dm2";
    const QString model =
        Result(Command("LoadFromFile", {QString::fromStdString(sample.string())})).value<QDBusObjectPath>().path();
    const std::filesystem::path readOnly = root / "readonly.dm2";
    // The contents are written first, since the file cannot be opened for writing once its
    // permissions are reduced.
    std::ofstream(readOnly) << "kept";
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    const QString readOnlyName = QString::fromStdString(readOnly.string());
    const QDBusMessage refused = Call(model, "org.zentaro.IModel", "SaveToFile", {readOnlyName}, kPromptly);
    EXPECT_EQ(refused.errorName().toStdString(), "org.zentaro.Error.Failed");
    // The question about overwriting a read-only file is not put to anyone: its text follows the
    // failure message, and the file is left alone.
    EXPECT_EQ(refused.errorMessage().toStdString(), "The model was not saved to \"" + readOnly.string() +
                                                        "\".\nFile \"" + readOnly.string() +
                                                        "\" is read only.\n Are you sure you want to save it?");
    std::ifstream kept(readOnly);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    // The model survives the refused save and stays open.
    EXPECT_EQ(Result(Command("ModelCount")).toInt(), 1);
}

// File names are no model text: they reach the file system in its own bytes, whatever the code
// page holds, and a second such name never overwrites the first.
TEST_F(DBusService, NonLatinFileNamesAreSavedAndLoadedAsTheyAre) {
    const std::filesystem::path sample = testing::SourceData() / "samples" / "sample.dm2";
    const QString model =
        Result(Command("LoadFromFile", {QString::fromStdString(sample.string())})).value<QDBusObjectPath>().path();
    const std::vector<std::string> names = {"报告.dm2", "模型.dm2", "Ελληνικά.dmx", "žluťoučký kůň.dm2"};
    for (const std::string& name : names) {
        const QString file = QString::fromStdString((root / name).string());
        const QDBusMessage saved = Call(model, "org.zentaro.IModel", "SaveToFile", {file}, kPromptly);
        ASSERT_EQ(saved.type(), QDBusMessage::ReplyMessage) << name << ": " << saved.errorMessage().toStdString();
    }
    std::vector<std::string> written;
    // Lists what is really there instead of asking for each name, so a file saved under a changed
    // name shows up too. The configuration folder is skipped because it is no regular file.
    for (const auto& entry : std::filesystem::directory_iterator(root.Path())) {
        if (entry.is_regular_file()) {
            written.push_back(entry.path().filename().string());
        }
    }
    // A folder is listed in no particular order, so both lists are sorted before they are
    // compared.
    std::sort(written.begin(), written.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);

    for (const std::string& name : names) {
        for (const char* member : {"LoadFromFile", "LoadModelFromFile"}) {
            const QDBusMessage loaded = Command(member, {QString::fromStdString((root / name).string())}, kPromptly);
            ASSERT_EQ(loaded.type(), QDBusMessage::ReplyMessage) << name << ": " << loaded.errorMessage().toStdString();
            const QString path = Result(loaded).value<QDBusObjectPath>().path();
            EXPECT_GT(Result(Call(path, "org.zentaro.IModel", "EntityCount")).toInt(), 0) << name;
            // Closing matters for the next round: a file whose model is still open would be
            // answered with that model and not read again by the other member.
            ASSERT_EQ(Command("ModelClose", {QVariant::fromValue(QDBusObjectPath(path))}).type(),
                      QDBusMessage::ReplyMessage);
        }
    }
}

// Another holder of the file (another instance with LockFiles on) keeps a client from opening it;
// a model already open here is answered as it is instead of being opened twice.
TEST_F(DBusService, ALockedFileIsNotOpenedAndAnOpenOneNotTwice) {
    const std::filesystem::path file = root / "model.dm2";
    std::filesystem::copy_file(testing::SourceData() / "samples" / "sample.dm2", file);
    const QString name = QString::fromStdString(file.string());
    // Plays the other instance from within the test's process, where the program under test cannot
    // know about it except through the lock.
    FileLock theirs;
    std::string error;
    ASSERT_TRUE(theirs.Acquire(file, error)) << error;
    const QDBusMessage refused = Command("LoadFromFile", {name}, kPromptly);
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    // Only the first line is compared, as further details may follow it.
    EXPECT_EQ(refused.errorMessage().split('\n').first().toStdString(),
              "The model file \"" + file.string() + "\" is in use elsewhere; it was not opened.");
    EXPECT_EQ(Result(Command("ModelCount")).toInt(), 0);

    // The same call succeeds once the lock is gone, so the refusal had no other cause and left
    // nothing behind.
    theirs.Release();
    const QString first = Result(Command("LoadFromFile", {name}, kPromptly)).value<QDBusObjectPath>().path();
    const QString again = Result(Command("LoadFromFile", {name}, kPromptly)).value<QDBusObjectPath>().path();
    // The second load answers with the path of the first, and the count stays at 1.
    EXPECT_EQ(again, first);
    EXPECT_EQ(Result(Command("ModelCount")).toInt(), 1);
    // Held by the program now.
    EXPECT_FALSE(theirs.Acquire(file, error));
}

// The reply names the failure once, then the reason.
TEST_F(DBusService, ASaveOverAFolderSaysSoOnce) {
    const std::filesystem::path sample = testing::SourceData() / "samples" / "sample.dm2";
    const QString model =
        Result(Command("LoadFromFile", {QString::fromStdString(sample.string())})).value<QDBusObjectPath>().path();
    const std::filesystem::path folder = root / "folder.dm2";
    // The folder is not empty. If the save cleared it away to make room for the file, the check at
    // the end would miss this subfolder.
    std::filesystem::create_directories(folder / "inside");
    const QDBusMessage failed =
        Call(model, "org.zentaro.IModel", "SaveToFile", {QString::fromStdString(folder.string())}, kPromptly);
    // The whole text is compared, so a failure message that was added twice on its way to the
    // client would not pass.
    EXPECT_EQ(failed.errorMessage().toStdString(), "The model was not saved to \"" + folder.string() +
                                                       "\".\nUnable to save file \"" + folder.string() + "\": \"" +
                                                       folder.string() + "\" is a folder");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
}

// An integer beyond what the members take is refused, not cut.
TEST_F(DBusService, AnIntegerArgumentOutOfRangeIsRefused) {
    // This is 4294967296. Cut to 32 bits it would become 0, which is a valid index as soon as a
    // model is open. The message counts arguments from 1.
    const QDBusMessage beyond = Command("Model", {QVariant::fromValue(qlonglong(1) << 32)}, kPromptly);
    EXPECT_EQ(beyond.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(beyond.errorMessage(), "Argument 1 is out of range: 4294967296");
}

// A closed model's objects answer that they are gone, never a crash or another object.
TEST_F(DBusService, TheObjectsOfAClosedModelAreGone) {
    const std::filesystem::path sample = testing::SourceData() / "samples" / "sample.dm2";
    const QString model =
        Result(Command("LoadFromFile", {QString::fromStdString(sample.string())})).value<QDBusObjectPath>().path();
    // Taken while the model is open, this path belongs to an object that disappears together with
    // the model.
    const QString entity = Result(Call(model, "org.zentaro.IModel", "Entities", {0})).value<QDBusObjectPath>().path();
    ASSERT_EQ(Command("ModelClose", {QVariant::fromValue(QDBusObjectPath(model))}, kPromptly).type(),
              QDBusMessage::ReplyMessage);
    // The model and its entity give the same answer, so a client need not know which of the two
    // was closed.
    EXPECT_EQ(Call(model, "org.zentaro.IModel", "Changed", {}, kPromptly).errorMessage(), "Object no longer exists");
    EXPECT_EQ(Call(entity, "", "Name", {}, kPromptly).errorMessage(), "Object no longer exists");
    // A model loaded again gets a path of its own.
    const QString again =
        Result(Command("LoadFromFile", {QString::fromStdString(sample.string())})).value<QDBusObjectPath>().path();
    // If the path were used again, a client still holding the old one would reach the new model
    // without noticing.
    EXPECT_NE(again, model);
}

// The model's whole interface: introspected as the interface spells its members, called by that
// interface first (the index of -1 answers no object there), written and read back.
TEST_F(DBusService, TheModelAnswersItsWholeInterface) {
    const std::filesystem::path file = root / "model.dm2";
    // Works on a copy, because the test changes the open model and then checks that its file was
    // not touched.
    std::filesystem::copy_file(testing::SourceData() / "samples" / "sample.dm2", file);
    const auto bytes = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Remembers the file before the program opens it, for the comparison at the end.
    const std::string stored = bytes(file);
    const QString model = Result(Command("LoadFromFile", {QString::fromStdString(file.string())}, kPromptly))
                              .value<QDBusObjectPath>()
                              .path();

    const QDBusMessage introspected = Call(model, "org.freedesktop.DBus.Introspectable", "Introspect");
    ASSERT_EQ(introspected.type(), QDBusMessage::ReplyMessage);
    const QString xml = introspected.arguments().first().toString();
    for (const char* member : {"AttribCount",
                               "Attrib",
                               "ModelClose",
                               "EntityCount",
                               "Entities",
                               "RelCount",
                               "Rel",
                               "DictCount",
                               "DictIt",
                               "TypeCount",
                               "TypeIt",
                               "IndexCount",
                               "Index",
                               "IndexItemsCount",
                               "IndexItem",
                               "TriggersCount",
                               "Trigger",
                               "ModelFileName",
                               "SaveToFile",
                               "Save",
                               "Changed",
                               "FindEntOid",
                               "FindAttrOid",
                               "FindRelOid",
                               "FindDictItOid",
                               "FindTypeItOID",
                               "FindIndexOid",
                               "FindIndexItOid",
                               "AlterKeysCount",
                               "AlterKey",
                               "AlterKeyItemsCount",
                               "AlterKeyItem",
                               "ScriptBefore",
                               "ScriptAfter",
                               "RedrawDesign",
                               "DatType",
                               "ModelName",
                               "ProjectName",
                               "Version",
                               "Author",
                               "Company",
                               "ModelCreated",
                               "ModelModified"}) {
        // The closing quote belongs to the searched text, so "Index" is not taken as found just
        // because "IndexCount" is there.
        EXPECT_TRUE(xml.contains(QString("<method name=\"%1\">").arg(member))) << member;
    }
    // The script members are there too, spelled as registered.
    EXPECT_TRUE(xml.contains("<method name=\"CountEntities\">"));

    const QString iface = "org.zentaro.IModel";
    EXPECT_GT(Result(Call(model, iface, "EntityCount", {}, kPromptly)).toInt(), 0);
    // A D-Bus object path cannot be empty, so "/" stands for "no object".
    EXPECT_EQ(Result(Call(model, iface, "Entities", {-1}, kPromptly)).value<QDBusObjectPath>().path(), "/");
    const QString entity = Result(Call(model, iface, "Entities", {0}, kPromptly)).value<QDBusObjectPath>().path();
    EXPECT_TRUE(entity.startsWith("/Object/")) << entity.toStdString();
    // The call names no interface, so the member is found by its name alone.
    EXPECT_FALSE(Result(Call(entity, "", "Name", {}, kPromptly)).toString().isEmpty());

    // Loading does not count as a change. The flag is read before and after the write, so the
    // write alone can have set it.
    EXPECT_FALSE(Result(Call(model, iface, "Changed", {}, kPromptly)).toBool());
    // One member serves both ways: with an argument it writes, without one it reads. The name
    // holds letters outside ASCII, which must come back unchanged.
    ASSERT_EQ(Call(model, iface, "Author", {QString("Jan \u0160t\u011Bp\u00E1n")}, kPromptly).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(Result(Call(model, iface, "Author", {}, kPromptly)).toString(), QString("Jan \u0160t\u011Bp\u00E1n"));
    EXPECT_TRUE(Result(Call(model, iface, "Changed", {}, kPromptly)).toBool());

    const QString elsewhere = QString::fromStdString((root / "\u6a21\u578b.dm2").string());
    // Writing the file name only renames the model in memory. The checks below show that the old
    // file keeps its bytes and that no file appears under the new name.
    ASSERT_EQ(Call(model, iface, "ModelFileName", {elsewhere}, kPromptly).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Result(Call(model, iface, "ModelFileName", {}, kPromptly)).toString(), elsewhere);
    EXPECT_EQ(bytes(file), stored);
    EXPECT_FALSE(std::filesystem::exists(elsewhere.toStdString()));
}

}  // namespace
}  // namespace zentaro
