#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <fstream>
#include <iterator>

#include "project/projekt/TProjekt.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "support/project/FakeGlobal.h"

// The program started hidden for automation on a private session bus (dbus-run-session), driven
// by a client the way another program would.
namespace zentaro {
namespace {

constexpr const char* kService = "org.zentaro.Zentaro2";
// A call that opened a modal box would never answer; one that shows none answers well within this.
constexpr int kPromptly = 10000;

class DBusService : public ::testing::Test {
protected:
    void SetUp() override {
        const char* program = std::getenv("ZENTARO_PROGRAM");
        if (program == nullptr || !QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "runs under dbus-run-session with ZENTARO_PROGRAM set";
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZENTARO_CONFIG_DIR", QString::fromStdString((root / "config").string()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, {"-embedding"});
        ASSERT_TRUE(process.waitForStarted(10000));
        QElapsedTimer waited;
        waited.start();
        while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService) && waited.elapsed() < 30000) {
            QThread::msleep(50);
        }
        ASSERT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered(kService));
    }

    void TearDown() override {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    static QDBusMessage Call(const QString& path, const QString& interface, const QString& member,
                             const QVariantList& arguments = {}, int timeout = 30000) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, member);
        call.setArguments(arguments);
        return QDBusConnection::sessionBus().call(call, QDBus::Block, timeout);
    }
    static QDBusMessage Command(const QString& member, const QVariantList& arguments = {}, int timeout = 30000) {
        return Call("/Command2", "org.zentaro.ICommand2", member, arguments, timeout);
    }
    static QVariant Result(const QDBusMessage& reply) {
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first().value<QDBusVariant>().variant();
    }

    testing::TempFolder root;
    QProcess process;
};

TEST_F(DBusService, LoadsSavesAndClosesAModel) {
    const std::filesystem::path sample = testing::SourceData() / "samples" / "sample.dm2";
    EXPECT_EQ(Result(Command("ModelCount")).toInt(), 0);

    const QVariant loaded = Result(Command("LoadFromFile", {QString::fromStdString(sample.string())}));
    const QString model = loaded.value<QDBusObjectPath>().path();
    EXPECT_EQ(model, "/Model/1");
    EXPECT_EQ(Result(Command("ModelCount")).toInt(), 1);
    EXPECT_EQ(Result(Command("Model", {0})).value<QDBusObjectPath>().path(), model);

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
    EXPECT_GT(Result(Call(model, "org.zentaro.IModel", "EntityCount")).toInt(), 0);

    // The saved file holds the same model as the sample.
    testing::FakeGlobal global;
    global.LoadShippedDefinitions();
    TProjekt original(global);
    TProjekt again(global);
    ASSERT_TRUE(original.LoadModelFile(sample));
    ASSERT_TRUE(again.LoadModelFile(copy));
    // The save records its moment.
    EXPECT_GT(again.TitleBlock.MODIFIED, original.TitleBlock.MODIFIED);
    original.TitleBlock.MODIFIED = again.TitleBlock.MODIFIED;
    StringList originalXml, againXml;
    original.WriteXml(originalXml);
    again.WriteXml(againXml);
    EXPECT_EQ(originalXml, againXml);

    ASSERT_EQ(Command("ModelClose", {QVariant::fromValue(QDBusObjectPath(model))}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Result(Command("ModelCount")).toInt(), 0);
    const QDBusMessage gone = Call(model, "org.zentaro.IModel", "EntityCount");
    EXPECT_EQ(gone.type(), QDBusMessage::ErrorMessage);

    for (const char* member : {"Hide", "Show", "Tile", "Cascade"}) {
        EXPECT_EQ(Command(member).type(), QDBusMessage::ReplyMessage) << member;
    }
    EXPECT_EQ(Command("NoSuchMember").type(), QDBusMessage::ErrorMessage);
    ASSERT_EQ(Command("Exit").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
}

// Nobody answers a box during a client's call: a failing call answers at once with its own message
// followed by what the model would have shown, and a question gets the answer that changes nothing.
TEST_F(DBusService, ACallThatWouldShowABoxAnswersAnErrorInstead) {
    const std::filesystem::path damaged = root / "damaged.dm2";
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
    EXPECT_EQ(Result(Command("ModelCount")).toInt(), 0);

    const std::filesystem::path sample = testing::SourceData() / "samples" / "sample.dm2";
    const QString model =
        Result(Command("LoadFromFile", {QString::fromStdString(sample.string())})).value<QDBusObjectPath>().path();
    const std::filesystem::path readOnly = root / "readonly.dm2";
    std::ofstream(readOnly) << "kept";
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    const QString readOnlyName = QString::fromStdString(readOnly.string());
    const QDBusMessage refused = Call(model, "org.zentaro.IModel", "SaveToFile", {readOnlyName}, kPromptly);
    EXPECT_EQ(refused.errorName().toStdString(), "org.zentaro.Error.Failed");
    EXPECT_EQ(refused.errorMessage().toStdString(), "The model was not saved to \"" + readOnly.string() +
                                                        "\".\nFile \"" + readOnly.string() +
                                                        "\" is read only.\n Are you sure you want to save it?");
    std::ifstream kept(readOnly);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    EXPECT_EQ(Result(Command("ModelCount")).toInt(), 1);
}

}  // namespace
}  // namespace zentaro
