#include <gtest/gtest.h>

#include "model/objects/TEntita.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/MssqlFixture.h"
#include "reveng/engines/mssql/MssqlFrontEnd.h"
#include "reveng/support/KeepingRunHost.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

using namespace mssql;

// A connection to a recorded catalogue: two owners' tables, a view and a trigger.
class RecordedConnection : public MssqlConnection {
public:
    explicit RecordedConnection(bool ownerIds) {
        reader.catalog = [this, ownerIds](TRevBdeMSSQL& engine) {
            MssqlCatalogRows rows(engine, reader);
            rows.Table(1, "orders");
            rows.Table(2, "customer");
            rows.Table(3, "invoice", true, "sales");
            rows.Object(4, "v_orders", "V");
            rows.Object(5, "tr_invoice", "TR", 3, "sales");
            rows.Column(1, 1, "id");
            rows.Column(3, 1, "id");
            for (tSpTable* object : Rows<tSpTable>(engine.Tables)) {
                object->uid = ownerIds ? object->uid : 0;
                object->selected = false;
                object->type = TrimBlanks(object->type);
            }
        };
    }
    Tdma& Reader() override { return reader; }
    RecordedCatalog reader;
};

class MssqlFrontEndTest : public ::testing::Test {
protected:
    MssqlFrontEndTest() { global.LoadShippedDefinitions(); }

    static constexpr bool kNoOwnerIds = false;

    std::unique_ptr<MssqlFrontEnd> FrontEnd(ReaderKind kind, bool ownerIds = true) {
        auto frontEnd =
            std::make_unique<MssqlFrontEnd>(kind, global, host, [this, ownerIds](ReaderKind, const MssqlLogin& login) {
                logins.push_back(login);
                if (login.password == "wrong") {
                    throw std::runtime_error("[FreeTDS][SQL Server]Login failed for user 'sa'. ");
                }
                auto connection = std::make_unique<RecordedConnection>(ownerIds);
                connection->reader.failOn = failOn;
                last = &connection->reader;
                return connection;
            });
        return frontEnd;
    }
    static std::vector<std::string> Tables(const MssqlFrontEnd& frontEnd) {
        std::vector<std::string> texts;
        for (int i = 0; i < frontEnd.TableCount(); ++i) {
            texts.push_back(frontEnd.TableText(i) + (frontEnd.IsTicked(i) ? " +" : " -"));
        }
        return texts;
    }
    bool Logged(const MssqlFrontEnd& frontEnd, const std::string& line) const {
        const auto& lines = frontEnd.LogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    FakeGlobal global;
    KeepingRunHost host;
    std::vector<MssqlLogin> logins;
    std::string failOn;
    RecordedCatalog* last = nullptr;
};

TEST_F(MssqlFrontEndTest, EachWindowOffersItsVersionsAndTheirDefinitions) {
    struct Case {
        ReaderKind kind;
        std::vector<std::string> items;
        int start;
        std::vector<int32_t> databases;
    };
    const Case cases[] = {
        {ReaderKind::Native, {"6.5", "7"}, 0, {170, 60}},
        {ReaderKind::Odbc, {"6.5", "7", "2000 (obsolete)"}, 0, {170, 60, 160}},
        {ReaderKind::Ado, {"7", "2000 (obsolete)"}, 1, {60, 160}},
    };
    for (const Case& c : cases) {
        auto frontEnd = FrontEnd(c.kind);
        EXPECT_EQ(frontEnd->VersionItems(), c.items);
        EXPECT_EQ(frontEnd->StartVersionIndex(), c.start);
        for (size_t i = 0; i < c.databases.size(); ++i) {
            EXPECT_EQ(MssqlFrontEnd::DatabaseIdOf(frontEnd->ServerVersionOf(static_cast<int>(i))), c.databases[i]);
        }
        EXPECT_EQ(frontEnd->ServerVersionOf(7), Tdma::kVersion65);
    }
}

TEST_F(MssqlFrontEndTest, LoginListsTheUserTablesSortedAndTickedAndAnOwnerReListsThem) {
    auto frontEnd = FrontEnd(ReaderKind::Odbc);
    ASSERT_FALSE(frontEnd->Login({"shop", "sa", "pw", true}, 1));
    EXPECT_EQ(frontEnd->GetState(), CatalogSession::kLoggedIn);
    EXPECT_TRUE(logins.front().odbcVersion3);
    EXPECT_EQ(last->ServerVersion, Tdma::kVersion7);
    EXPECT_EQ(Tables(*frontEnd),
              (std::vector<std::string>{"shop.dbo.customer +", "shop.dbo.orders +", "shop.sales.invoice +"}));
    ASSERT_EQ(frontEnd->Owners().size(), 3u);
    EXPECT_EQ(frontEnd->Owners()[0].first, "All users");
    EXPECT_EQ(frontEnd->Owners()[2].first, "sales");

    frontEnd->ChooseOwner(2);
    EXPECT_EQ(Tables(*frontEnd), (std::vector<std::string>{"shop.sales.invoice +"}));
    EXPECT_FALSE(frontEnd->Engine().Tables.As<tSpTable>(0).selected);
    frontEnd->InvertTicks();
    EXPECT_EQ(Tables(*frontEnd), (std::vector<std::string>{"shop.sales.invoice -"}));
    frontEnd->ChooseOwner(0);
    EXPECT_EQ(Tables(*frontEnd).size(), 3u);
    EXPECT_EQ(Tables(*frontEnd)[2], "shop.sales.invoice +");
}

TEST_F(MssqlFrontEndTest, WithoutOwnerIdsTheOwnerListHoldsAllUsersAlone) {
    // The native link on 6.5 reads no owner ids.
    auto frontEnd = FrontEnd(ReaderKind::Native, kNoOwnerIds);
    ASSERT_FALSE(frontEnd->Login({"server", "sa", "pw"}, 0));
    ASSERT_EQ(frontEnd->Owners().size(), 1u);
    EXPECT_EQ(frontEnd->Owners()[0].first, "All users");
    EXPECT_EQ(frontEnd->TableCount(), 3);
}

TEST_F(MssqlFrontEndTest, TwoRunsAfterOneLoginGiveTwoModelsAndOwnerFilteredCode) {
    auto frontEnd = FrontEnd(ReaderKind::Odbc);
    ASSERT_FALSE(frontEnd->Login({"shop", "sa", "pw"}, 2));
    ASSERT_FALSE(frontEnd->Run(MssqlOptions{}));
    frontEnd->ChooseOwner(1);
    ASSERT_FALSE(frontEnd->Run(MssqlOptions{}));
    ASSERT_EQ(host.models.size(), 2u);
    const TProjekt& first = *host.models[0];
    EXPECT_EQ(first.DATABASEID, 160);
    EXPECT_EQ(first.FONT.name, "Arial");
    EXPECT_EQ(first.FONT.size, 10);
    EXPECT_EQ(first.Entities.Count(), 3);
    EXPECT_EQ(first.Triggers.Count(), 2);
    const TProjekt& second = *host.models[1];
    EXPECT_EQ(second.Entities.Count(), 2);
    EXPECT_EQ(second.Triggers.Count(), 1);  // the view of dbo; the trigger is sales'
    EXPECT_TRUE(Logged(*frontEnd, "Processing finished"));
    EXPECT_EQ(frontEnd->GetState(), CatalogSession::kLoggedIn);
}

TEST_F(MssqlFrontEndTest, AReaderFailingDuringRunLeavesNoModelInEveryWindow) {
    for (const ReaderKind kind : {ReaderKind::Native, ReaderKind::Odbc, ReaderKind::Ado}) {
        failOn = "LoadForeignKeys";
        auto frontEnd = FrontEnd(kind);
        ASSERT_FALSE(frontEnd->Login({"shop", "sa", "pw"}, 1));
        const auto error = frontEnd->Run(MssqlOptions{});
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, "[FreeTDS][SQL Server]Connection lost during LoadForeignKeys");
        EXPECT_TRUE(Logged(*frontEnd, *error));
        EXPECT_EQ(frontEnd->GetState(), CatalogSession::kLoggedIn);
        EXPECT_TRUE(host.models.empty());
        EXPECT_EQ(frontEnd->Engine().Project, nullptr);
    }
}

TEST_F(MssqlFrontEndTest, ARefusedLoginLogsTheDriversTextAndEndsLoggedOut) {
    auto frontEnd = FrontEnd(ReaderKind::Ado);
    const auto error = frontEnd->Login({"DSN=shop", "sa", "wrong"}, 1);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "[FreeTDS][SQL Server]Login failed for user 'sa'.");
    EXPECT_EQ(frontEnd->LoginErrorHelp(), 0);
    EXPECT_EQ(frontEnd->GetState(), CatalogSession::kLoggedOut);
    EXPECT_TRUE(Logged(*frontEnd, *error));
    EXPECT_EQ(frontEnd->TableCount(), 0);
    EXPECT_TRUE(frontEnd->Owners().empty());
}

TEST_F(MssqlFrontEndTest, LogoutForgetsTheCatalogue) {
    auto frontEnd = FrontEnd(ReaderKind::Ado);
    ASSERT_FALSE(frontEnd->Login({"DSN=shop", "sa", "pw"}, 1));
    frontEnd->Logout();
    EXPECT_EQ(frontEnd->GetState(), CatalogSession::kLoggedOut);
    EXPECT_EQ(frontEnd->TableCount(), 0);
    EXPECT_EQ(frontEnd->Engine().Tables.Count(), 0);
    EXPECT_TRUE(Logged(*frontEnd, "Disconnected from database"));
    EXPECT_TRUE(frontEnd->Run(MssqlOptions{}).has_value());
    EXPECT_TRUE(host.models.empty());
}

}  // namespace
}  // namespace zentaro::testing
