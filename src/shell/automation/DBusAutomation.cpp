/*
 * Exposes the automation objects on D-Bus: one fixed command object, plus models and other objects
 * that get a numbered path when a call first returns them. A message reaches an
 * AutomationObjectNode, which finds the object by path and hands it to Call; that converts the
 * arguments, invokes the member and converts the result. The two maps from number to object are
 * the shared state: PathOf adds to them, ObjectAt reads them and ForgetFreedObjects removes
 * entries whose object is gone.
 */
#include "shell/automation/DBusAutomation.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <algorithm>
#include <limits>
#include <set>

#include "model/automation/MemberTable.h"
#include "model/automation/TZNAO.h"
#include "model/automation/Variant.h"
#include "model/common/Cp1250.h"
#include "model/common/PromptStandIn.h"
#include "model/common/QuietPrompt.h"
#include "project/editing/KeptMigration.h"
#include "project/global/TListModels.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

constexpr const char* kModelRoot = "/Model";
constexpr const char* kObjectRoot = "/Object";
// Leaves the node element open; handleMessage appends the object's own part and the closing tag.
constexpr const char* kIntrospectHeader =
    "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n"
    "<node>\n"
    "  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
    "    <method name=\"Introspect\"><arg name=\"xml_data\" type=\"s\" direction=\"out\"/></method>\n"
    "  </interface>\n";

// Dates travel as doubles, just as Call returns them, and file names as plain strings. Types
// without a case here are announced as variants.
const char* SignatureOf(ZnstType type) {
    switch (type) {
        case ZNST_INT:
            return "i";
        case ZNST_REAL:
        case ZNST_DATE:
            return "d";
        case ZNST_STRING:
        case ZNST_FILENAME:
            return "s";
        case ZNST_BOOL:
            return "b";
        case ZNST_DISP:
            return "o";
        default:
            return "v";
    }
}

QString InterfaceOf(const TZNAO& object) {
    return "org.zentaro." + QString::fromStdString(object.GetInterfaceName());
}

// The record behind a dispatch id: type-library ids up to 1000, registered members above, none
// for the ranges a class answers itself (the model's user variables).
const MemberRecord* RecordOf(const TZNAO& object, DispId id) {
    const MemberTable* table = id <= kLastTypeLibDispId ? object.GetTypeLibTable() : &object.GetMemberTable();
    const int index = table != nullptr ? table->IndexOfDispId(id) : -1;
    // A null result is valid and means that nothing is known about the argument types; Call then
    // treats texts as ordinary strings.
    return index >= 0 ? &table->At(index) : nullptr;
}

// A client that names the interface is bound to it: its members come first, as a client calling
// through the interface's own table reaches them; the object's other names follow. Without an
// interface name, names resolve as they do for scripts.
bool LookUp(TZNAO& object, const QDBusMessage& message, DispId& id) {
    const std::string name = message.member().toStdString();
    const MemberTable* typeLib = object.GetTypeLibTable();
    const int index = !message.interface().isEmpty() && typeLib != nullptr ? typeLib->IndexOfName(name) : -1;
    if (index >= 0) {
        id = typeLib->At(index).dispId;
        return true;
    }
    return object.GetIDsOfNames({name}, id).Succeeded();
}

// The failure's own text, then what the call would have shown in boxes, one text a line.
QString FailureText(const std::string& description, const std::vector<std::string>& messages) {
    // Texts are gathered in the code page and converted once at the end. With the description "A"
    // and a first box "A\r\nB" the result is "A", then "B" on its own line; a box that just
    // repeats "A" adds nothing.
    std::string text = !description.empty() ? description : std::string("The call failed.");
    for (std::string message : messages) {
        // A box that begins with the failure's own text adds only what follows it.
        if (message.starts_with(text) && message.compare(text.size(), 2, "\r\n") == 0) {
            message.erase(0, text.size() + 2);
        }
        if (message != description && !message.empty()) {
            text += "\n" + message;
        }
    }
    return QString::fromStdString(cp1250::ToUtf8(text)).replace("\r\n", "\n");
}

}  // namespace

// One registered path (or subtree) of the bus.
class AutomationObjectNode : public QDBusVirtualObject {
public:
    AutomationObjectNode(DBusAutomation& automation, QString root) : automation_(automation), root_(std::move(root)) {}

    QString introspect(const QString& path) const override {
        // The model and object roots are only containers, so they list their children. The command
        // path is an object itself and falls through to be described by its members.
        if (path == root_ && root_ != "/Command2") {
            return automation_.ChildNodes(root_);
        }
        const TZNAO* object = automation_.ObjectAt(path);
        return object != nullptr ? automation_.Introspect(*object) : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Answered before the object lookup, because the container roots have no object and would
        // otherwise get an error.
        if (message.interface() == "org.freedesktop.DBus.Introspectable" && message.member() == "Introspect") {
            QDBusMessage reply = message.createReply();
            reply << QString(kIntrospectHeader) + introspect(message.path()) + "</node>\n";
            connection.send(reply);
            return true;
        }
        // Done before the lookup, so entries of freed objects do not pile up while a client keeps
        // calling.
        automation_.ForgetFreedObjects();
        TZNAO* object = automation_.ObjectAt(message.path());
        if (object == nullptr) {
            connection.send(message.createErrorReply(DBusAutomation::kErrorName, "Object no longer exists"));
            // True means that the message was handled, error replies included, so Qt sends no
            // answer of its own.
            return true;
        }
        connection.send(automation_.Call(*object, message));
        return true;
    }

private:
    DBusAutomation& automation_;
    QString root_;
};

DBusAutomation::DBusAutomation(AutomationHost& host, QObject* parent) : QObject(parent), host_(host), command_(host) {}

// The bus must let go of the paths before the nodes behind them are destroyed. Register stores the
// connection only after full success, having undone a partial registration itself.
DBusAutomation::~DBusAutomation() {
    if (connection_.isConnected()) {
        connection_.unregisterObject("/Command2");
        connection_.unregisterObject(kModelRoot);
        connection_.unregisterObject(kObjectRoot);
        connection_.unregisterService(kServiceName);
    }
}

// The service name comes last, so a client that sees the name finds the paths already in place.
bool DBusAutomation::Register(QDBusConnection connection) {
    if (!connection.isConnected()) {
        return false;
    }
    nodes_.push_back(std::make_unique<AutomationObjectNode>(*this, "/Command2"));
    nodes_.push_back(std::make_unique<AutomationObjectNode>(*this, kModelRoot));
    nodes_.push_back(std::make_unique<AutomationObjectNode>(*this, kObjectRoot));
    // SubPath lets one node serve every path below its root, so new objects need no registration
    // of their own. The chain stops at the first failure, and the branch below then takes back
    // whatever was registered.
    const bool registered = connection.registerVirtualObject("/Command2", nodes_[0].get()) &&
                            connection.registerVirtualObject(kModelRoot, nodes_[1].get(), QDBusConnection::SubPath) &&
                            connection.registerVirtualObject(kObjectRoot, nodes_[2].get(), QDBusConnection::SubPath);
    if (!registered || !connection.registerService(kServiceName)) {
        connection.unregisterObject("/Command2");
        connection.unregisterObject(kModelRoot);
        connection.unregisterObject(kObjectRoot);
        return false;
    }
    connection_ = connection;
    return true;
}

// Gives an object the same path for as long as it lives, and adds an entry at first sight. The
// command object has a fixed path and never enters the maps.
QString DBusAutomation::PathOf(const TZNAO& object) {
    if (&object == &command_) {
        return "/Command2";
    }
    const bool model = dynamic_cast<const TProjekt*>(&object) != nullptr;
    std::map<int, Entry>& entries = model ? models_ : objects_;
    for (const auto& [serial, entry] : entries) {
        // The address alone is not enough: a new object may lie where a freed one was. The handle
        // must still lead to this object too.
        if (entry.object == &object && entry.handle.Get() == &object) {
            return QString("%1/%2").arg(model ? kModelRoot : kObjectRoot).arg(serial);
        }
    }
    int& next = model ? nextModel_ : nextObject_;
    // Numbers are not reused: after /Model/3 the next model gets /Model/4 even if 3 has been
    // forgotten, so a path a client kept cannot lead to a different object.
    const int serial = next++;
    entries[serial] = Entry{object.GetDispatch(), &object};
    return QString("%1/%2").arg(model ? kModelRoot : kObjectRoot).arg(serial);
}

void DBusAutomation::ForgetFreedObjects() {
    for (std::map<int, Entry>* entries : {&models_, &objects_}) {
        std::erase_if(*entries, [](const auto& item) { return !item.second.handle.IsAlive(); });
    }
}

// Returns null for an unknown path, a malformed number or a freed object, so callers have to
// check.
TZNAO* DBusAutomation::ObjectAt(const QString& path) const {
    if (path == "/Command2") {
        return const_cast<TCommand2*>(&command_);
    }
    const auto lookup = [&](const std::map<int, Entry>& entries, const QString& root) -> TZNAO* {
        // The slash belongs to the test, so that the bare root is not taken for an object.
        if (!path.startsWith(root + "/")) {
            return nullptr;
        }
        bool ok = false;
        // For "/Model/12" the text after the slash is "12". "/Model/12/x" fails to convert, and ok
        // is checked because a failed conversion yields 0, which alone would look like a number.
        const int serial = path.mid(root.size() + 1).toInt(&ok);
        const auto found = entries.find(serial);
        return ok && found != entries.end() ? found->second.handle.Get() : nullptr;
    };
    if (TZNAO* model = lookup(models_, kModelRoot)) {
        return model;
    }
    return lookup(objects_, kObjectRoot);
}

// Runs one client call from start to end: check the interface, resolve the name, convert the
// arguments, invoke, and convert the result. A failure at any step returns an error reply, and up
// to the invoke nothing in the object has been called to change it.
QDBusMessage DBusAutomation::Call(TZNAO& object, const QDBusMessage& message) {
    // Nobody answers a box during a client's call: the model's messages are kept for the error
    // reply and its questions get their safe answer. A call that succeeds drops them.
    QuietPrompt quiet;
    const PromptStandIn standIn(quiet);
    // D-Bus allows a call without an interface, so only a wrong one is refused.
    if (!message.interface().isEmpty() && message.interface() != InterfaceOf(object)) {
        return message.createErrorReply(QDBusError::UnknownInterface,
                                        QString("No interface %1 on this object").arg(message.interface()));
    }
    DispId id = kDispIdUnknown;
    if (!LookUp(object, message, id)) {
        return message.createErrorReply(QDBusError::UnknownMethod, QString("No member %1").arg(message.member()));
    }
    const MemberRecord* record = RecordOf(object, id);
    std::vector<Variant> args;
    for (QVariant argument : message.arguments()) {
        // A client may wrap an argument in a variant; one layer is taken off so that the type
        // switch sees the value inside.
        if (argument.canConvert<QDBusVariant>() && argument.metaType() == QMetaType::fromType<QDBusVariant>()) {
            argument = argument.value<QDBusVariant>().variant();
        }
        // Each pass adds exactly one entry to args, so its size is the index of the current
        // argument.
        const bool fileName = record != nullptr && record->TypeCodeAt(static_cast<int>(args.size())) == ZNST_FILENAME;
        switch (argument.metaType().id()) {
            case QMetaType::QString: {
                // File names stay in the file system's bytes; other texts go into the code page,
                // marked when characters were lost.
                const std::string utf8 = argument.toString().toStdString();
                bool lossy = false;
                std::string text = fileName ? utf8 : cp1250::FromUtf8(utf8, &lossy);
                args.push_back(fileName ? Variant::FromFileName(std::move(text))
                               : lossy  ? Variant::FromLossyString(std::move(text))
                                        : Variant::FromString(std::move(text)));
                break;
            }
            case QMetaType::Bool:
                args.push_back(Variant::FromBool(argument.toBool()));
                break;
            case QMetaType::Double:
                args.push_back(Variant::FromR8(argument.toDouble()));
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::UChar:
            case QMetaType::LongLong:
            case QMetaType::ULongLong: {
                // The members take 32-bit integers; a wider value is refused, never cut.
                const bool unsignedWide = argument.metaType().id() == QMetaType::ULongLong;
                const qulonglong asUnsigned = unsignedWide ? argument.toULongLong() : 0;
                // An unsigned value is capped before the cast, as it could otherwise wrap into the
                // valid range: 18446744073709551615 would become -1 and be accepted. Capped, it
                // stays far above the 32-bit limit and is refused, with the original number in the
                // error text.
                const qlonglong value = unsignedWide ? static_cast<qlonglong>(std::min<qulonglong>(
                                                           asUnsigned, std::numeric_limits<qlonglong>::max()))
                                                     : argument.toLongLong();
                if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
                    return message.createErrorReply(
                        QDBusError::InvalidArgs,
                        QString("Argument %1 is out of range: %2")
                            .arg(args.size() + 1)
                            .arg(unsignedWide ? QString::number(asUnsigned) : QString::number(value)));
                }
                args.push_back(Variant::FromI4(static_cast<int32_t>(value)));
                break;
            }
            default:
                if (argument.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
                    TZNAO* target = ObjectAt(argument.value<QDBusObjectPath>().path());
                    // A path that leads to no object becomes an empty handle instead of an error.
                    // This matches the results below, where "/" stands for no object.
                    args.push_back(Variant::FromDispatch(target != nullptr ? target->GetDispatch() : DispatchHandle()));
                } else {
                    return message.createErrorReply(QDBusError::InvalidArgs, "Argument of an unsupported type");
                }
        }
    }
    uint16_t flags = kDispatchMethod;
    bool resultWanted = true;
    const MemberShape shape = object.ShapeOfId(id);
    if (shape == MemberShape::Property) {
        // For a property the argument count decides: none reads it, one or more set it. Functions
        // keep the defaults above and return a value; procedures do not.
        flags = args.empty() ? kDispatchPropertyGet : kDispatchPropertyPut;
        resultWanted = args.empty();
    } else if (shape == MemberShape::Procedure) {
        resultWanted = false;
    }
    const DispResult result = object.Invoke(id, flags, args, resultWanted);
    if (flags == kDispatchPropertyPut) {
        // A client sets values without marking the model changed: key migration must not go on
        // from what it knew before.
        TListModels& open = host_.OpenModels();
        // Covers every open model, and also runs when the set failed, because it comes before the
        // success check.
        for (int i = 0; i < open.Count(); ++i) {
            KeptMigration::Drop(*open.GetItem(i));
        }
    }
    if (!result.Succeeded()) {
        return message.createErrorReply(kErrorName, FailureText(result.excepInfo.description, quiet.Messages()));
    }
    QDBusMessage reply = message.createReply();
    // Property sets and procedures answer with an empty reply, which still tells the client that
    // the call is finished.
    if (!resultWanted) {
        return reply;
    }
    QVariant value;
    const Variant& v = result.value;
    // Several internal types share one bus type: both integer widths go out as int, while reals,
    // dates and decimals go out as double.
    switch (v.Type()) {
        case VariantType::I2:
        case VariantType::I4:
            value = v.AsInt();
            break;
        case VariantType::R4:
        case VariantType::R8:
        case VariantType::Date:
        case VariantType::Decimal:
            value = v.AsDouble();
            break;
        case VariantType::BStr:
            // File names are already in the file system's bytes, so converting them from the code
            // page would garble them. This mirrors the handling of text arguments above.
            value = QString::fromStdString(v.InFileSystemBytes() ? v.AsString() : cp1250::ToUtf8(v.AsString()));
            break;
        case VariantType::Bool:
            value = v.AsBool();
            break;
        case VariantType::Dispatch: {
            const TZNAO* target = v.AsDispatch().Get();
            // PathOf enters the object in the maps if it is new, which is how a client gets a path
            // it can call next.
            value = QVariant::fromValue(QDBusObjectPath(target != nullptr ? PathOf(*target) : QString("/")));
            break;
        }
        default:
            // A D-Bus variant cannot be empty, so a result without a value, or of another type,
            // goes out as an empty string.
            value = QString();
            break;
    }
    reply << QVariant::fromValue(QDBusVariant(value));
    return reply;
}

QString DBusAutomation::Introspect(const TZNAO& object) const {
    QString xml = QString("  <interface name=\"%1\">\n").arg(InterfaceOf(object));
    // Each name once: the interface's members first, then the other registered ones (an overloaded
    // name with the arguments of its first form).
    std::set<std::string> listed;
    const auto describe = [&xml, &listed](const MemberTable& table) {
        for (const MemberRecord& record : table.Records()) {
            // The set spans both tables, so a name found in the type library hides the same name
            // among the registered members.
            if (!listed.insert(record.name).second) {
                continue;
            }
            xml += QString("    <method name=\"%1\">\n").arg(QString::fromStdString(record.spelling));
            for (ZnstType type : record.typeCodes) {
                // A property serves for reading and setting under one name, so its value type is
                // not listed as an input; only the variant result appears.
                if (record.kind != MemberKind::Property) {
                    xml += QString("      <arg type=\"%1\" direction=\"in\"/>\n").arg(SignatureOf(type));
                }
            }
            if (record.kind != MemberKind::Procedure) {
                xml += "      <arg type=\"v\" direction=\"out\"/>\n";
            }
            xml += "    </method>\n";
        }
    };
    if (const MemberTable* typeLib = object.GetTypeLibTable()) {
        describe(*typeLib);
    }
    describe(object.GetMemberTable());
    xml += "  </interface>\n";
    return xml;
}

// Lists only numbers, as child names are relative to the root. The check for living objects is
// needed because an introspection request is answered before freed entries are removed.
QString DBusAutomation::ChildNodes(const QString& root) const {
    const std::map<int, Entry>& entries = root == kModelRoot ? models_ : objects_;
    QString xml;
    for (const auto& [serial, entry] : entries) {
        if (entry.handle.IsAlive()) {
            xml += QString("  <node name=\"%1\"/>\n").arg(serial);
        }
    }
    return xml;
}

}  // namespace zentaro
