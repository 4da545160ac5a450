/*
 * Lets a later start pass its arguments to the instance already running, over a local socket. The
 * sender writes a magic number and the argument list and waits for one byte; the receiver confirms
 * first and acts on the arguments from its event loop afterwards. Both sides must use the same
 * stream version and field order.
 */
#include "shell/SingleInstance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalSocket>

#include "project/settings/GlobalSettings.h"
#include "project/settings/SettingsHive.h"
#include "shell/CommandLine.h"

namespace zentaro {

namespace {

constexpr quint32 kMagic = 0x5A454E32;  // "ZEN2"
constexpr char kHandled = 1;

}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {
    // Restricts the socket to the same user; it must be set before Listen.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
}

QString SingleInstance::DefaultServerName() {
    // User 1000 gets "zentaro2-1000"; an overridden configuration folder adds a dash and 16 hex
    // digits of its hash, which keeps the name short however long the path is.
    QString name = QString("zentaro2-%1").arg(::getuid());
    const std::filesystem::path overridden = ConfigDirOverride();
    if (!overridden.empty()) {
        const QByteArray hash =
            QCryptographicHash::hash(QByteArray::fromStdString(overridden.string()), QCryptographicHash::Sha1);
        name += "-" + QString::fromLatin1(hash.toHex().left(16));
    }
    return name;
}

// The timeout applies to each wait separately, so connecting, writing and reading can together
// take up to three times timeoutMs, 90 seconds at the default.
SingleInstance::HandOverResult SingleInstance::HandOver(const QStringList& arguments, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs)) {
        return HandOverResult::NoInstance;
    }
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << arguments;
    socket.write(message);
    // From here on the other side may have received something, so a failure is Unconfirmed and no
    // longer NoInstance.
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return HandOverResult::Unconfirmed;
    }
    // The instance answers once it has the whole message, before it acts on it.
    if (socket.bytesAvailable() == 0) {
        // Skipped when the answer arrived during the write, because this call would then wait for
        // further data.
        socket.waitForReadyRead(timeoutMs);
    }
    char answer = 0;
    const bool confirmed = socket.read(&answer, 1) == 1 && answer == kHandled;
    socket.disconnectFromServer();
    return confirmed ? HandOverResult::Confirmed : HandOverResult::Unconfirmed;
}

bool SingleInstance::Listen() {
    // Listening with access options replaces a socket of the same name, so ask first.
    QLocalSocket probe;
    probe.connectToServer(serverName_);
    if (probe.waitForConnected(1000)) {
        probe.abort();
        return false;
    }
    QLocalServer::removeServer(serverName_);  // left behind by an instance that died
    return server_.listen(serverName_);
}

void SingleInstance::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.setVersion(QDataStream::Qt_6_0);
            in.startTransaction();
            quint32 magic = 0;
            QStringList arguments;
            in >> magic >> arguments;
            // A failed commit rewinds the stream, so the next readyRead reads again from the first
            // byte.
            if (!in.commitTransaction()) {
                return;  // more is coming
            }
            // The answer goes first: handling the files may show a box, and the later start may be
            // gone (and its socket freed) by the time it closes.
            socket->write(&kHandled, 1);
            socket->flush();
            socket->disconnectFromServer();
            if (magic == kMagic) {
                QMetaObject::invokeMethod(
                    this,
                    [this, arguments] {
                        // window_ turns null by itself when the window is destroyed.
                        if (window_ && ParseCommandLine(arguments).files.isEmpty()) {
                            RaiseWindow(*window_);
                        }
                        emit ArgumentsReceived(arguments);
                    },
                    Qt::QueuedConnection);
            }
        });
    }
}

SingleInstance::HandOverResult HandOverToRunningInstance(const ConfigLocations& locations, const QStringList& arguments,
                                                         SingleInstance& instance, int timeoutMs) {
    SettingsHive user(locations.userSettings);
    user.Load();
    if (!ReadOneInstance(user)) {
        return SingleInstance::HandOverResult::NoInstance;
    }
    // The running instance has its own current folder, so relative names must be resolved here.
    return instance.HandOver(WithAbsolutePaths(arguments, QDir::currentPath()), timeoutMs);
}

void RaiseWindow(QWidget& window) {
    // Clears only the minimised bit, so a maximised window comes back maximised.
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace zentaro
