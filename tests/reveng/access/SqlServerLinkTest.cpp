#include <gtest/gtest.h>

#include "model/common/Cp1250.h"
#include "reveng/access/AccessError.h"
#include "reveng/access/sqlserver/SqlServerLink.h"
#include "reveng/common/OriginalNames.h"
#include "reveng/engines/mssql/MssqlConnections.h"
#include "reveng/engines/mssql/MssqlFrontEnd.h"
#include "reveng/engines/mssql/MssqlRecords.h"
#include "reveng/engines/mssql/Tdma.h"
#include "reveng/support/ClosedPort.h"
#include "reveng/support/FakeDbLibrary.h"
#include "reveng/support/KeepingRunHost.h"
#include "reveng/support/RefusingLoader.h"
#include "support/ServiceFakes.h"
#include "support/project/FakeGlobal.h"

// The SQL Server client link: its statement and row handling over a fake of the client's calls,
// the native catalogue reader and window on top of it, and the real client against a closed port.
namespace zentaro::testing {
namespace {

using access::DbValue;
using mssql::ReaderKind;

FakeSybResult SybRows(std::vector<FakeSybColumn> columns, std::vector<std::vector<FakeSybCell>> rows) {
    return {std::move(columns), std::move(rows)};
}

std::string SybBatch(const StringList& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

TEST(SqlServerLink, ValuesArriveInTheCursorShapeByTheirColumnsType) {
    FakeDbLibrary fake;
    fake.answer = [](const std::string& batch) -> std::vector<FakeSybResult> {
        if (batch == "set nocount on select 1") {
            return {SybRows({}, {}), SybRows({{"one", FakeSybType::Int4}}, {{"1"}})};
        }
        if (batch != "select *") {
            return {};
        }
        using T = FakeSybType;
        return {SybRows({{"i4", T::Int4},
                         {"i1", T::Int1},
                         {"i2", T::Int2},
                         {"i8", T::Int8},
                         {"f", T::Float8},
                         {"b", T::Bit},
                         {"code", T::Char},
                         {"name", T::VarChar},
                         {"dec", T::Decimal},
                         {"at", T::DateTime},
                         {"raw", T::Binary},
                         {"\xc5\x99\x61\x64", T::Text}},
                        {{"42", "200", "-3", "9000000000", "1.5", "1", "U ", "P\xc5\x99\x65hled \xe5\xae\xa2", "12.50",
                          "36524 12960000", std::string("\x01\x00", 2), " long "},
                         {std::nullopt, "0", "0", "0", "0", "0", std::nullopt, "", std::nullopt, std::nullopt,
                          std::nullopt, std::nullopt}})};
    };
    auto link = access::ConnectSqlServer(fake, {"db1\\SHOP", "1444", "sales", "sa", "p\xe9;w"});
    ASSERT_EQ(fake.logins.size(), 1u);
    const FakeDbLibrary::Login& login = fake.logins[0];
    EXPECT_EQ(login.server, "db1\\SHOP:1444");
    EXPECT_EQ(login.user, "sa");
    EXPECT_EQ(login.password, "p\xc3\xa9;w") << "values go to the client in UTF-8, each by itself";
    EXPECT_EQ(login.database, "sales");
    EXPECT_EQ(login.charset, "UTF-8");

    auto cursor = link->NewCursor();
    cursor->Open("select *");
    using C = access::ColumnClass;
    const std::vector<C> classes{C::Integer,   C::Integer, C::Integer, C::BigInt,   C::Float,  C::Boolean,
                                 C::FixedText, C::Text,    C::Decimal, C::DateTime, C::Binary, C::Text};
    ASSERT_EQ(cursor->Columns().size(), classes.size());
    for (size_t i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(cursor->Columns()[i].type, classes[i]) << cursor->Columns()[i].name;
    }
    EXPECT_EQ(cursor->Columns()[11].name,
              "\xf8"
              "ad");
    ASSERT_FALSE(cursor->Eof());
    const std::vector<DbValue> first{int64_t{42},
                                     int64_t{200},
                                     int64_t{-3},
                                     int64_t{9000000000},
                                     1.5,
                                     true,
                                     std::string("U"),
                                     std::string("P\xf8"
                                                 "ehled u5BA2"),
                                     std::string("12.50"),
                                     36526.5,
                                     std::string("\x01\x00", 2),
                                     std::string(" long ")};
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(cursor->Value(i), first[i]) << cursor->Columns()[i].name;
    }
    EXPECT_EQ(link->Replacements(), 1u);
    cursor->Next();
    ASSERT_FALSE(cursor->Eof());
    EXPECT_EQ(cursor->Value(0), DbValue());
    EXPECT_EQ(cursor->Value(7), DbValue(std::string()));
    EXPECT_EQ(cursor->Value(5), DbValue(false));
    cursor->Next();
    EXPECT_TRUE(cursor->Eof());
    EXPECT_EQ(cursor->Value(1), DbValue(int64_t{0})) << "a step past the last row keeps its values";

    // A batch that begins without a result set stands on its first one; one without any has no columns.
    cursor->Open("set nocount on select 1");
    ASSERT_FALSE(cursor->Eof());
    EXPECT_EQ(cursor->Value(0), DbValue(int64_t{1}));
    cursor->Open("create table t (i int)");
    EXPECT_TRUE(cursor->Columns().empty());
    EXPECT_TRUE(cursor->Eof());
    cursor.reset();
    link.reset();
    EXPECT_EQ(fake.openProcesses, 0);
}

TEST(SqlServerLink, AServerErrorRaisesTheServersTextAndTheConnectionGoesOn) {
    FakeDbLibrary fake;
    fake.error = [](const std::string& batch) {
        return batch.find("sysproperties") != std::string::npos ? "Invalid object name 'sysproperties'." : "";
    };
    fake.answer = [](const std::string&) {
        return std::vector<FakeSybResult>{SybRows({{"n", FakeSybType::Int4}}, {{"1"}, {"2"}})};
    };
    auto link = access::ConnectSqlServer(fake, {});
    EXPECT_EQ(fake.logins.at(0).server, "localhost");
    auto cursor = link->NewCursor();
    cursor->Open("select n");  // left on its first row: the rest is cancelled by the next statement
    try {
        cursor->Open("select * from sysproperties");
        ADD_FAILURE() << "no error";
    } catch (const access::EAccessError& e) {
        EXPECT_STREQ(e.what(), "Invalid object name 'sysproperties'.");
    }
    cursor->Open("select n");
    ASSERT_FALSE(cursor->Eof());
    EXPECT_EQ(cursor->Value(0), DbValue(int64_t{1}));
    EXPECT_EQ(fake.batches.size(), 3u);
}

// The catalogue rows of a server 7 database, answered to the native reader's statements.
std::vector<FakeSybResult> NativeCatalogue(const std::string& batch) {
    using T = FakeSybType;
    if (batch.find("from sysobjects") != std::string::npos) {
        return {SybRows({{"table_owner", T::VarChar},
                         {"parent_obj", T::Int4},
                         {"uid", T::Int2},
                         {"table_qualifier", T::VarChar},
                         {"table_name", T::VarChar},
                         {"id", T::Int4},
                         {"type", T::Char},
                         {"category", T::Int4}},
                        {{"dbo", "0", "1", "shop", "orders", "7", "U ", "0"},
                         {"sales", "0", "5", "shop", "invoice", "8", "U ", "0"},
                         {"dbo", "0", "1", "shop", "sysobjects", "1", "S ", "2"}})};
    }
    if (batch.find("from syscolumns") != std::string::npos) {
        return {SybRows({{"name2", T::VarChar},
                         {"scale2", T::Int2},
                         {"id", T::Int4},
                         {"colid", T::Int2},
                         {"status", T::Int1},
                         {"xtype", T::Int4},
                         {"xusertype", T::Int4},
                         {"length", T::Int4},
                         {"prec", T::Int4},
                         {"cdefault", T::Int4},
                         {"domain", T::Int4}},
                        {{"id", "0", "7", "1", "0", "56", "56", "4", "10", "0", "0"},
                         {"note", std::nullopt, "7", "2", "8", "167", "167", "40", "40", "3", "0"}})};
    }
    if (batch.find("from syscomments") != std::string::npos) {
        std::vector<FakeSybColumn> columns{
            {"id", T::Int4}, {"number", T::Int2}, {"colid", T::Int2}, {"texttype", T::Int2}};
        std::vector<FakeSybCell> row{"9", "0", "1", "0"};
        for (int k = 1; k <= 16; ++k) {
            columns.push_back({"t" + std::to_string(k), T::VarChar});
            row.push_back(k <= 2 ? FakeSybCell(std::string(255, k == 1 ? 'a' : 'b')) : FakeSybCell());
        }
        return {SybRows(columns, {row})};
    }
    if (batch.find("from sysusers") != std::string::npos && batch.find("sysmembers") == std::string::npos) {
        return {SybRows({{"uid", T::Int2},
                         {"name", T::VarChar},
                         {"altuid", T::Int2},
                         {"issqluser", T::Int4},
                         {"issqlrole", T::Int4}},
                        {{"5", "sales", "3", "1", "0"}})};
    }
    if (batch.find("sp_pkeys") == 0) {
        return {SybRows({{"TABLE_QUALIFIER", T::VarChar},
                         {"TABLE_OWNER", T::VarChar},
                         {"TABLE_NAME", T::VarChar},
                         {"COLUMN_NAME", T::VarChar},
                         {"KEY_SEQ", T::Int2},
                         {"PK_NAME", T::VarChar}},
                        {{"shop", "dbo", "orders", "id", "1", "pk_orders"}})};
    }
    return {};
}

TEST(SqlServerLink, TheNativeReaderSendsItsTextsAndReadsTheCatalogueThroughIt) {
    FakeDbLibrary fake;
    fake.answer = NativeCatalogue;
    FakeUiPrompt prompt;
    const mssql::MssqlConnector connect = mssql::SystemMssqlConnector(fake, prompt);
    auto connection = connect(ReaderKind::Native, {"db1,1444:shop", "sa", "pw"});
    EXPECT_EQ(fake.logins.at(0).server, "db1:1444");
    EXPECT_EQ(fake.logins.at(0).database, "shop");

    mssql::Tdma& reader = connection->Reader();
    reader.ServerVersion = mssql::Tdma::kVersion7;
    mssql::TRevBdeMSSQL engine;
    reader.LoadCatalog(engine);
    using mssql::CatalogQuery;
    std::vector<std::string> expected;
    for (const CatalogQuery query : {CatalogQuery::Tables, CatalogQuery::Columns, CatalogQuery::Types,
                                     CatalogQuery::Indexes, CatalogQuery::Constraints, CatalogQuery::Comments,
                                     CatalogQuery::Users, CatalogQuery::Members, CatalogQuery::Protects}) {
        expected.push_back(SybBatch(mssql::QueryText(ReaderKind::Native, query)));
    }
    EXPECT_EQ(fake.batches, expected);

    ASSERT_EQ(engine.Tables.Count(), 2) << "the system object is skipped";
    const auto& orders = engine.Tables.As<mssql::tSpTable>(0);
    EXPECT_EQ(orders.table_name, "orders");
    EXPECT_EQ(orders.type, "U");
    EXPECT_EQ(orders.uid, 1);
    EXPECT_EQ(engine.Tables.As<mssql::tSpTable>(1).table_owner, "sales");
    ASSERT_EQ(engine.Columns.Count(), 2);
    const auto& note = engine.Columns.As<mssql::tSpColumn>(1);
    EXPECT_EQ(note.name, "note");
    EXPECT_EQ(note.xtype, 167);
    EXPECT_EQ(note.status, 8);
    EXPECT_EQ(note.cdefault, 3);
    EXPECT_EQ(note.scale, 0) << "a NULL number reads as 0";
    ASSERT_EQ(engine.Comments.Count(), 1);
    EXPECT_EQ(engine.Comments.As<mssql::tSysComment>(0).text, std::string(255, 'a') + std::string(255, 'b'));
    ASSERT_EQ(engine.Users.Count(), 1);
    EXPECT_EQ(engine.Users.As<mssql::tSysUser>(0).altuid, 3);

    TRVList keys;
    reader.LoadPrimaryKeys(keys, orders);
    EXPECT_EQ(fake.batches.back(), "sp_pkeys 'orders', 'dbo', 'shop'\r\n");
    ASSERT_EQ(keys.Count(), 1);
    EXPECT_EQ(keys.As<mssql::tSpPKey>(0).Column_Name, "id");
    EXPECT_EQ(keys.As<mssql::tSpPKey>(0).Key_Seq, 1);
    connection.reset();
    EXPECT_EQ(fake.openProcesses, 0);
}

class SqlServerWindow : public ::testing::Test {
protected:
    SqlServerWindow() { global.LoadShippedDefinitions(); }

    std::unique_ptr<mssql::MssqlFrontEnd> Native(access::LibraryLoader& loader) {
        return std::make_unique<mssql::MssqlFrontEnd>(ReaderKind::Native, global, host,
                                                      mssql::SystemMssqlConnector(loader, prompt));
    }

    FakeGlobal global;
    KeepingRunHost host;
    FakeUiPrompt prompt;
};

TEST_F(SqlServerWindow, LogsInThroughTheClientAndReportsTheServersTextWhenRefused) {
    FakeDbLibrary fake;
    fake.answer = NativeCatalogue;
    auto frontEnd = Native(fake);
    EXPECT_FALSE(frontEnd->Login({"db1:shop", "sa", "pw"}, 1).has_value());
    EXPECT_EQ(frontEnd->GetState(), CatalogSession::kLoggedIn);
    ASSERT_EQ(frontEnd->TableCount(), 2);
    EXPECT_EQ(frontEnd->TableText(0), "shop.dbo.orders");
    frontEnd->Logout();
    EXPECT_EQ(fake.openProcesses, 0);

    fake.refuseLogin = "Login failed for user 'sa'.";
    const std::optional<std::string> refused = frontEnd->Login({"db1:shop", "sa", "wrong"}, 1);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->rfind("Login failed for user 'sa'.", 0), 0u) << *refused;
    EXPECT_EQ(frontEnd->LoginErrorHelp(), 0);
    EXPECT_EQ(frontEnd->GetState(), CatalogSession::kLoggedOut);
}

TEST_F(SqlServerWindow, ATableNameOutsideTheCodePageIsReadApartAndTold) {
    FakeDbLibrary fake;
    fake.answer = [](const std::string& batch) -> std::vector<FakeSybResult> {
        if (batch.find("from sysobjects") == std::string::npos) {
            return NativeCatalogue(batch);
        }
        using T = FakeSybType;
        return {SybRows({{"table_owner", T::VarChar},
                         {"parent_obj", T::Int4},
                         {"uid", T::Int2},
                         {"table_qualifier", T::VarChar},
                         {"table_name", T::VarChar},
                         {"id", T::Int4},
                         {"type", T::Char},
                         {"category", T::Int4}},
                        {{"dbo", "0", "1", "shop", "\xE5\xAE\xA2\xE6\x88\xB7", "7", "U ", "0"}})};
    };
    auto frontEnd = Native(fake);
    ASSERT_FALSE(frontEnd->Login({"db1:shop", "sa", "pw"}, 1).has_value());
    EXPECT_EQ(frontEnd->TableText(0), "shop.dbo.u5BA2u6237");
    ASSERT_FALSE(frontEnd->Run({}).has_value());
    ASSERT_EQ(host.models.size(), 1u);
    const std::string told = "Table \\u5BA2\\u6237 is u5BA2u6237 in the model.";
    const auto& log = frontEnd->LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), told), log.end());
    ASSERT_EQ(global.prompt.shown.size(), 1u);
    EXPECT_EQ(global.prompt.shown[0].text, reveng::ChangedNamesMessage({told}));
    // The per-table calls named the table as the server spells it.
    EXPECT_NE(
        std::find(fake.batches.begin(), fake.batches.end(), "sp_pkeys '\xE5\xAE\xA2\xE6\x88\xB7', 'dbo', 'shop'\r\n"),
        fake.batches.end());
}

TEST_F(SqlServerWindow, AMissingClientOrCallIsTheProgramsOwnCannotLoadError) {
    RefusingLoader refusing({access::kSybdbLibrary});
    FakeDbLibrary lacking;
    lacking.missing = {"dbvarylen"};
    for (access::LibraryLoader* loader : std::initializer_list<access::LibraryLoader*>{&refusing, &lacking}) {
        auto frontEnd = Native(*loader);
        EXPECT_EQ(frontEnd->Login({"db1:shop", "sa", "pw"}, 1), "Error loading library 'libsybdb.so.5'!");
        EXPECT_EQ(frontEnd->LoginErrorHelp(), 1300);
        EXPECT_EQ(frontEnd->GetState(), CatalogSession::kLoggedOut);
    }
}

TEST(SqlServerLink, TheRealClientSaysThatNothingListensWithoutEndingTheProgram) {
    access::DlLoader loader;
    for (const auto connect : {&access::ConnectSqlServer, &access::ConnectSybase}) {
        try {
            connect(loader, {"127.0.0.1", ClosedLoopbackPort(), "shop", "sa", "pw"});
            ADD_FAILURE() << "connected to a closed port";
        } catch (const access::ELibraryLoadError& e) {
            FAIL() << e.what() << ": scripts/deps.sh installs the client";
        } catch (const access::EAccessError& e) {
            const std::string text = cp1250::LowerCase(e.what());
            EXPECT_NE(text.find("connect"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
