#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "model/automation/DispatchHandle.h"
#include "shell/logic/automation/TCommand2.h"

class QDBusMessage;

namespace zentaro {

class AutomationObjectNode;

// The application object and the objects it hands out on the session bus: the service
// "org.zentaro.Zentaro2" with the object "/Command2" (interface "org.zentaro.ICommand2"), every
// model a client reached as "/Model/N" ("org.zentaro.IModel"; N counts the models in the order
// they were first handed out) and any other object as "/Object/N". Calls go through the objects'
// member tables, so clients reach the very members that scripts reach: arguments by their D-Bus
// types (text, integer, Boolean, double, object path), results as a variant (an object as its
// path, no object as "/"). A failing member answers the D-Bus error "org.zentaro.Error.Failed"
// with the member's message.
//
// During a call no message box is shown (a PromptStandIn with a QuietPrompt): questions get their
// safe answer (No, Cancel) and the messages follow the member's message in an error reply, one a
// line; a call that succeeds drops them.
class DBusAutomation : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kServiceName = "org.zentaro.Zentaro2";
    static constexpr const char* kErrorName = "org.zentaro.Error.Failed";

    explicit DBusAutomation(AutomationHost& host, QObject* parent = nullptr);
    ~DBusAutomation() override;

    // Registers the objects and takes the service name; false (nothing registered) when the bus
    // is not there or another program holds the name.
    bool Register(QDBusConnection connection = QDBusConnection::sessionBus());

    // The path of a live object, giving it one when it has none yet.
    QString PathOf(const TZNAO& object);
    // The object of a path; nullptr for a path that names none or an object that is gone.
    TZNAO* ObjectAt(const QString& path) const;

    // One call on the object: the reply or the error.
    QDBusMessage Call(TZNAO& object, const QDBusMessage& message);
    // The interface description of the object (without the enclosing node).
    QString Introspect(const TZNAO& object) const;
    // Drops the paths of objects that no longer exist (a closed model ...); a later call on one
    // answers "Object no longer exists".
    void ForgetFreedObjects();
    // The child nodes of "/Model" or "/Object".
    QString ChildNodes(const QString& root) const;

    TCommand2& Command() { return command_; }

private:
    struct Entry {
        DispatchHandle handle;
        const TZNAO* object;
    };

    AutomationHost& host_;
    TCommand2 command_;
    std::vector<std::unique_ptr<AutomationObjectNode>> nodes_;
    std::map<int, Entry> models_;
    std::map<int, Entry> objects_;
    int nextModel_ = 1;
    int nextObject_ = 1;
    QDBusConnection connection_{QString()};
};

}  // namespace zentaro
