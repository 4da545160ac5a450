/*
 * Keeps, fetches and removes connection secrets through blocking D-Bus calls to the desktop's
 * Secret Service. Each public operation first goes through OpenSession, which tries once and
 * remembers the outcome for the object's lifetime. Items are found by their attributes, so Store,
 * Fetch and Remove all build them with Attributes. A failed call ends in false, nullopt or no
 * action, not in an exception.
 */
#include "reveng/ui/DesktopSecretStore.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace zentaro::reveng {

namespace {

constexpr const char* kSecretService = "org.freedesktop.secrets";
constexpr const char* kServicePath = "/org/freedesktop/secrets";
constexpr const char* kDefaultCollection = "/org/freedesktop/secrets/aliases/default";
constexpr const char* kApplication = "zentaro";
// Limit for one call, which blocks the calling thread. Fetch can send three through Call (session,
// search, secrets), so it may wait 3 x 5000 ms = 15 s.
constexpr int kSecretTimeoutMs = 5000;

// The Secret Service's secret: session, parameters, value, content type.
struct DBusSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

// The order written here defines the D-Bus type (oayays): object path, two byte arrays, string.
// The service expects just this order, and the reading operator must mirror it.
QDBusArgument& operator<<(QDBusArgument& out, const DBusSecret& secret) {
    out.beginStructure();
    out << secret.session << secret.parameters << secret.value << secret.contentType;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, DBusSecret& secret) {
    in.beginStructure();
    in >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    in.endStructure();
    return in;
}

using SecretMap = QMap<QDBusObjectPath, DBusSecret>;

// Errors and timeouts come back as a message of another type, so callers check for ReplyMessage
// before they read arguments.
QDBusMessage Call(QDBusConnection& bus, const QString& path, const char* interface, const char* method,
                  const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kSecretService, path, interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, kSecretTimeoutMs);
}

// An empty key is left out, and a search then matches the alias's items whatever their key. Remove
// relies on this to delete them together.
QVariantMap Attributes(const std::string& alias, const std::string& key = {}) {
    QVariantMap attributes{{"application", kApplication}, {"alias", QString::fromStdString(alias)}};
    if (!key.empty()) {
        attributes.insert("key", QString::fromStdString(key));
    }
    return attributes;
}

// a{ss}, as the service wants the attributes.
QVariant StringDict(const QVariantMap& map) {
    // A QVariantMap would be sent as a{sv}, so the values are copied into a map of plain strings.
    QMap<QString, QString> dict;
    for (auto it = map.begin(); it != map.end(); ++it) {
        dict.insert(it.key(), it.value().toString());
    }
    return QVariant::fromValue(dict);
}

}  // namespace

}  // namespace zentaro::reveng

// The macro has to stand at global scope, which is why the namespace is closed and reopened around
// it.
Q_DECLARE_METATYPE(zentaro::reveng::DBusSecret)
Q_DECLARE_METATYPE(zentaro::reveng::SecretMap)

namespace zentaro::reveng {

DesktopSecretStore::DesktopSecretStore(QDBusConnection bus) : bus_(std::move(bus)) {
    // QtDBus can only marshal custom types that are registered, so this must happen before the
    // first call that carries them.
    qDBusRegisterMetaType<DBusSecret>();
    qDBusRegisterMetaType<SecretMap>();
    qDBusRegisterMetaType<QMap<QString, QString>>();
}

bool DesktopSecretStore::OpenSession() {
    // A failure is remembered as well: a service that starts later is not noticed by this object,
    // but no further call waits for it.
    if (tried_) {
        return session_.has_value();
    }
    tried_ = true;
    // The order matters: interface() may be null without a connection, so it is tested before it
    // is used.
    if (!bus_.isConnected() || bus_.interface() == nullptr ||
        !bus_.interface()->isServiceRegistered(kSecretService).value()) {
        return false;
    }
    const QDBusMessage reply = Call(bus_, kServicePath, "org.freedesktop.Secret.Service", "OpenSession",
                                    {QString("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    // The reply holds the algorithm's output and then the session path, hence at least two
    // arguments and index 1.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) {
        return false;
    }
    session_ = reply.arguments().at(1).value<QDBusObjectPath>();
    return true;
}

bool DesktopSecretStore::Available() {
    return OpenSession();
}

QList<QDBusObjectPath> DesktopSecretStore::Search(const QVariantMap& attributes) {
    const QDBusMessage reply =
        Call(bus_, kServicePath, "org.freedesktop.Secret.Service", "SearchItems", {StringDict(attributes)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    // Locked items (the second list) are out of reach without the user's prompt.
    return qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(0));
}

bool DesktopSecretStore::Store(const std::string& alias, const std::string& key, const std::string& secret) {
    if (!OpenSession()) {
        return false;
    }
    const QVariantMap properties{
        {"org.freedesktop.Secret.Item.Label", QString::fromStdString("Zentaro connection " + alias + " " + key)},
        {"org.freedesktop.Secret.Item.Attributes", StringDict(Attributes(alias, key))}};
    const DBusSecret value{*session_, {}, QByteArray::fromStdString(secret), "text/plain"};
    // The last argument asks the service to replace an item with the same attributes, so storing a
    // key again does not add a second item.
    const QDBusMessage reply = Call(bus_, kDefaultCollection, "org.freedesktop.Secret.Collection", "CreateItem",
                                    {properties, QVariant::fromValue(value), true});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) {
        return false;
    }
    // A prompt means a locked collection: nothing was kept.
    return reply.arguments().at(1).value<QDBusObjectPath>().path() == "/";
}

// If several items match, the secret of the lowest object path is returned, because the map is
// sorted by path.
std::optional<std::string> DesktopSecretStore::Fetch(const std::string& alias, const std::string& key) {
    if (!OpenSession()) {
        return std::nullopt;
    }
    const QList<QDBusObjectPath> items = Search(Attributes(alias, key));
    if (items.isEmpty()) {
        return std::nullopt;
    }
    const QDBusMessage reply = Call(bus_, kServicePath, "org.freedesktop.Secret.Service", "GetSecrets",
                                    {QVariant::fromValue(items), QVariant::fromValue(*session_)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    const SecretMap secrets = qdbus_cast<SecretMap>(reply.arguments().at(0));
    if (secrets.isEmpty()) {
        return std::nullopt;
    }
    return secrets.first().value.toStdString();
}

void DesktopSecretStore::Remove(const std::string& alias) {
    if (!OpenSession()) {
        return;
    }
    for (const QDBusObjectPath& item : Search(Attributes(alias))) {
        Call(bus_, item.path(), "org.freedesktop.Secret.Item", "Delete", {});
    }
}

}  // namespace zentaro::reveng
