#include <gtest/gtest.h>

#include <functional>

#include "reveng/access/firebird/FirebirdLink.h"
#include "reveng/access/mariadb/MariaDbLink.h"
#include "reveng/access/odbc/OdbcLink.h"
#include "reveng/access/postgres/PostgresLink.h"
#include "reveng/access/sqlserver/SqlServerLink.h"
#include "reveng/support/RefusingLoader.h"
#include "support/ServiceFakes.h"

namespace zentaro::testing {
namespace {

using access::ConnectValues;
using access::ELibraryLoadError;

TEST(LibraryRefusal, EachLinkNamesItsLibrary) {
    const struct {
        const char* file;
        std::function<void(access::LibraryLoader&)> connect;
    } cases[] = {
        {access::kPostgresLibrary, [](auto& loader) { access::ConnectPostgres(loader, ConnectValues{}); }},
        {access::kMariaDbLibrary, [](auto& loader) { access::ConnectMariaDb(loader, ConnectValues{}); }},
        {access::kFirebirdLibrary, [](auto& loader) { access::ConnectFirebird(loader, ConnectValues{}); }},
        {access::kSybdbLibrary, [](auto& loader) { access::ConnectSqlServer(loader, ConnectValues{}); }},
    };
    for (const auto& c : cases) {
        RefusingLoader loader({c.file});
        try {
            c.connect(loader);
            ADD_FAILURE() << c.file << " connected";
        } catch (const ELibraryLoadError& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos);
        }
    }
}

TEST(LibraryRefusal, OdbcWarnsPerLibraryAndFailsOnlyWhereItNeedsOne) {
    {
        RefusingLoader loader({access::kOdbcLibrary});
        FakeUiPrompt prompt;
        auto odbc = std::make_shared<access::OdbcLibraries>(loader, prompt);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, "Nenactena libodbc.so.2");
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
        access::OdbcLink link(odbc, prompt);
        try {
            link.ConnectDataSource("any", "", "");
            ADD_FAILURE() << "connected without the driver manager";
        } catch (const ELibraryLoadError& e) {
            EXPECT_EQ(e.File(), access::kOdbcLibrary);
        }
    }
    {
        RefusingLoader loader({access::kOdbcInstLibrary});
        FakeUiPrompt prompt;
        access::OdbcLibraries odbc(loader, prompt);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, "Nenactena libodbcinst.so.2");
        EXPECT_TRUE(odbc.Api().SQLAllocHandle);
        EXPECT_FALSE(odbc.Api().SQLGetInstalledDrivers);
    }
}

}  // namespace
}  // namespace zentaro::testing
