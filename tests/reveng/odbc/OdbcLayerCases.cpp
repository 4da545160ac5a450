#include <sqlext.h>

#include "model/common/Cp1250.h"
#include "reveng/access/odbc/OdbcError.h"
#include "reveng/support/OdbcBackend.h"
#include "reveng/support/OdbcTestConfig.h"

// The ODBC layer's statement rules, run on every backend that the test program instantiates.
namespace zentaro::testing {
namespace {

using access::EOdbcConnectError;
using access::EOdbcError;
using access::TOdbcSTMT;

class OdbcLayerCases : public OdbcBackendTest {
protected:
    void CreateTypesTable() {
        const OdbcBackend& b = GetParam();
        Run({"DROP TABLE IF EXISTS zt_types",
             "CREATE TABLE zt_types (id integer, d12 decimal(10,0), d15 decimal(10,1), big bigint, fixed char(4), "
             "flag " +
                 b.bitType + ", txt " + b.longTextType + ")",
             "INSERT INTO zt_types VALUES (1, 12, 1.5, 9007199254740993, 'ab', " + b.trueValue + ", " +
                 b.longTextValue + ")",
             "INSERT INTO zt_types VALUES (2, NULL, NULL, NULL, NULL, NULL, 'k\xF9\xF2 \xE8')"});  // Windows-1250
    }
};

TEST_P(OdbcLayerCases, ReadsEachTypeIntoItsCache) {
    CreateTypesTable();
    auto q = Statement("SELECT id, d12, d15, big, fixed, flag, txt FROM zt_types ORDER BY id");
    q->Execute();
    ASSERT_FALSE(q->Eof());
    if (GetParam().hasDecimal) {
        const int16_t type = q->Column(q->ColumnIndex("d12")).DataType;
        EXPECT_TRUE(type == SQL_DECIMAL || type == SQL_NUMERIC) << type;
        EXPECT_EQ(q->GetString("d12"), "12");
        EXPECT_EQ(q->GetInteger("d12"), 12);
        EXPECT_EQ(q->GetString("d15"), "1.5");
        EXPECT_EQ(q->GetInteger("d15"), 0);
    }
    EXPECT_EQ(q->GetInteger("big"), 9007199254740993);
    EXPECT_EQ(q->GetString("fixed"), "ab");
    EXPECT_EQ(q->GetRawString("fixed"), GetParam().paddedChar);
    EXPECT_EQ(q->Column(q->ColumnIndex("flag")).DataType, SQL_BIT);
    EXPECT_TRUE(q->GetBoolean("flag"));
    EXPECT_EQ(q->GetRawString("txt"), std::string(300000, 'x'));

    q->Fetch();
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->GetRawString("txt"), "k\xF9\xF2 \xE8");  // Windows-1250
    EXPECT_TRUE(q->Column(q->ColumnIndex("big")).IsNull);
    EXPECT_EQ(q->GetInteger("big"), 0);
    EXPECT_EQ(connect->Text().Replacements(), 0u);
}

TEST_P(OdbcLayerCases, FetchPastTheEndKeepsTheLastRow) {
    CreateTypesTable();
    auto q = Statement("SELECT id FROM zt_types WHERE id = 1");
    q->Execute();
    ASSERT_FALSE(q->Eof());
    q->Fetch();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->GetInteger("id"), 1);
    q->Fetch();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->GetInteger("id"), 1);
}

TEST_P(OdbcLayerCases, StatementWithoutResultIsAtItsEnd) {
    CreateTypesTable();
    auto q = Statement("SELECT id FROM zt_types");
    q->Execute();
    ASSERT_FALSE(q->Eof());
    // The same component runs a statement without a result set next.
    q->SQL = {"UPDATE zt_types SET id = id"};
    q->Execute();
    EXPECT_TRUE(q->Fields().empty());
    EXPECT_TRUE(q->Eof());
    q->Fetch();
    EXPECT_TRUE(q->Eof());
}

TEST_P(OdbcLayerCases, FindsColumnsByTrimmedNameWithoutCase) {
    auto q = Statement("SELECT 1 AS Alpha, 2 AS beta");
    q->Execute();
    EXPECT_EQ(q->ColumnIndex("alpha"), 0);
    EXPECT_EQ(q->ColumnIndex(" BETA\t"), 1);
    try {
        q->ColumnIndex("gamma");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "ODBC - gamma not found");
    }
}

TEST_P(OdbcLayerCases, BadStatementIsShownOnceThenRaised) {
    auto q = Statement("SELECT * FROM zt_no_such_table");
    std::string message;
    try {
        q->Execute();
    } catch (const EOdbcError& e) {
        message = e.what();
    }
    ASSERT_FALSE(message.empty());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_NE(message.find(prompt.shown[0].text), std::string::npos);
    EXPECT_NE(cp1250::UpperCase(message).find("ZT_NO_SUCH_TABLE"), std::string::npos) << message;
    // The connection is still usable.
    auto next = Statement("SELECT 1 AS one");
    next->Execute();
    EXPECT_EQ(next->GetInteger("one"), 1);
}

TEST_P(OdbcLayerCases, WrongPasswordRaisesTheDriversText) {
    if (!GetParam().checksPassword) {
        GTEST_SKIP() << "the driver has no passwords";
    }
    access::TOdbcConnect other(env.get());
    const std::string wrong = "wrong-" + password;
    try {
        other.ConnectTo(GetParam().dsn, user, wrong);
        FAIL() << "connected";
    } catch (const EOdbcConnectError& e) {
        const std::string text = e.what();
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find(wrong), std::string::npos);
    }
    EXPECT_FALSE(other.Connected());
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, OdbcLayerCases, ::testing::ValuesIn(OdbcBackends()), BackendName);

}  // namespace zentaro::testing
