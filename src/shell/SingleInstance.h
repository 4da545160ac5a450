#pragma once

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "project/settings/ConfigLocations.h"

namespace zentaro {

// One running instance per user: the first start listens on a local socket named after the user
// (and after ZENTARO_CONFIG_DIR when set, so tests never meet a real instance); a later start,
// when the user's "OneInstance" setting is on, hands its whole command line over, with file names
// made absolute, and ends. The running instance parses it like its own command line; one without
// files brings its main window to the front.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QString serverName = DefaultServerName(), QObject* parent = nullptr);

    static QString DefaultServerName();

    enum class HandOverResult { NoInstance, Confirmed, Unconfirmed };
    // Sends the arguments to the running instance and waits for its confirmation that it took
    // them: NoInstance when none listens, Unconfirmed when it does not answer in time or the
    // connection breaks.
    HandOverResult HandOver(const QStringList& arguments, int timeoutMs = 30000);
    // Starts listening for later starts; false when another instance listens already.
    bool Listen();
    // The window that a start without files raises.
    void SetMainWindow(QWidget* window) { window_ = window; }

    const QString& ServerName() const { return serverName_; }

signals:
    // A later start's arguments, file names absolute.
    void ArgumentsReceived(const QStringList& arguments);

private:
    void Accept();

    QString serverName_;
    QLocalServer server_;
    QPointer<QWidget> window_;
};

// The start-up check: with "OneInstance" on in the user's settings and an instance running, the
// arguments (without the program's name) go to that instance, file names made absolute against
// the current folder. Confirmed: the caller ends with exit code 0; Unconfirmed: it ends with an
// error; NoInstance: it runs on its own.
SingleInstance::HandOverResult HandOverToRunningInstance(const ConfigLocations& locations, const QStringList& arguments,
                                                         SingleInstance& instance, int timeoutMs = 30000);

// Brings the window to the front, out of its minimised state.
void RaiseWindow(QWidget& window);

}  // namespace zentaro
