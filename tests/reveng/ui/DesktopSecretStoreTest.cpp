/*
 * Checks that a secret store whose bus connection cannot be opened reports itself unavailable,
 * refuses to store, fetches nothing and lets a removal pass without an error.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>

#include "reveng/ui/DesktopSecretStore.h"

namespace zentaro::testing {
namespace {

TEST(DesktopSecretStore, WithoutABusOrServiceNothingIsKeptAndNothingFails) {
    reveng::DesktopSecretStore none(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "zt-no-bus"));
    EXPECT_FALSE(none.Available());
    EXPECT_FALSE(none.Store("alias", "Password", "secret"));
    EXPECT_EQ(none.Fetch("alias", "Password"), std::nullopt);
    none.Remove("alias");
    QDBusConnection::disconnectFromBus("zt-no-bus");
}

}  // namespace
}  // namespace zentaro::testing
