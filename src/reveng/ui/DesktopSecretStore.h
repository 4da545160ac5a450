#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <optional>
#include <string>

#include "reveng/wizard/SecretStore.h"

namespace zentaro::reveng {

// The desktop's Secret Service over the session bus: each secret is an item of the default
// collection with the attributes application, alias and key. Without a session bus, a running
// service or an unlocked collection nothing is kept and Available answers false.
class DesktopSecretStore final : public SecretStore {
public:
    explicit DesktopSecretStore(QDBusConnection bus = QDBusConnection::sessionBus());

    bool Available() override;
    bool Store(const std::string& alias, const std::string& key, const std::string& secret) override;
    std::optional<std::string> Fetch(const std::string& alias, const std::string& key) override;
    void Remove(const std::string& alias) override;

private:
    bool OpenSession();
    QList<QDBusObjectPath> Search(const QVariantMap& attributes);

    QDBusConnection bus_;
    std::optional<QDBusObjectPath> session_;
    bool tried_ = false;
};

}  // namespace zentaro::reveng
