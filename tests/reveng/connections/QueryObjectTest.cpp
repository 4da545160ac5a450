#include <gtest/gtest.h>

#include "model/common/Cp1250.h"
#include "reveng/connections/DatasetQuery.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/support/ScriptCalls.h"

// The members every query has, on the own-ODBC kind over SQLite and on the dataset kinds.
namespace zentaro::testing {
namespace {

// Two rows of one column "n".
class FakeCursor : public access::DbCursor {
public:
    void Open(const std::string&) override {
        open_ = true;
        row_ = 0;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    const std::vector<access::DbColumn>& Columns() const override { return columns_; }
    bool Eof() const override { return row_ >= 2; }
    void Next() override { ++row_; }
    const access::DbValue& Value(size_t) const override { return values_[std::min(row_, 1)]; }

private:
    bool open_ = false;
    int row_ = 0;
    std::vector<access::DbColumn> columns_{{"n", access::ColumnClass::BigInt}};
    access::DbValue values_[2] = {int64_t{1}, int64_t{5000000000}};
};

class QueryObject : public ::testing::Test {
protected:
    void SetUp() override {
        OdbcTestConfig::Instance().WriteDataSources(true);
        Configure(f.db, 4, 0, std::string("DSN=") + kSqliteDsn + ",Version=3");
        ASSERT_EQ(CallMethod(f.db, "Connect", {}).value, Variant::FromBool(true));
        Walk(DefineQuery(f.db, "DROP TABLE IF EXISTS zt_query"), {});
        Walk(DefineQuery(f.db, "CREATE TABLE zt_query (name varchar(10), flag bit, big bigint, d numeric(10,2))"), {});
        Walk(DefineQuery(f.db, "INSERT INTO zt_query VALUES ('  ab  ', 1, 5000000000, 1.5)"), {});
    }

    DatabaseFixture f;
};

TEST_F(QueryObject, RefusalsOfAClosedAndAnOpenQuery) {
    TZNAO& q = DefineQuery(f.db, "SELECT name FROM zt_query");
    EXPECT_EQ(GetProp(q, "InterfaceName").value, Str("TZNAO_QueryKvOdbc"));
    EXPECT_TRUE(CallProcedure(q, "Close", {}).Succeeded());
    ExpectScriptError(CallProcedure(q, "Next", {}), "Query is not opened.", "NEXT");
    ExpectScriptError(GetProp(q, "Eof"), "Query is not opened.", "EOF");
    ExpectScriptError(CallMethod(q, "GetFieldValue", {Str("name")}), "Unable to get field value. Query is not opened.",
                      "GETFIELDVALUE");
    ExpectScriptError(CallMethod(q, "GetFieldValue2", {Str("name")}), "Not able. Query is not open.", "GETFIELDVALUE2");

    EXPECT_EQ(CallMethod(q, "Open", {}).value, Variant::FromBool(true));
    ExpectScriptError(CallMethod(q, "Open", {}), "Unable to open query. Query is already opened.", "OPEN");
    ExpectScriptError(PutProp(q, "SQL", Str("SELECT 2")), "Unable to change query. Query is already opened.", "SQL");
    ExpectScriptError(CallMethod(q, "GetFieldValue", {Str("nothing")}), "ODBC - nothing not found", "GETFIELDVALUE");
    EXPECT_TRUE(CallProcedure(q, "Close", {}).Succeeded());
    EXPECT_TRUE(PutProp(q, "SQL", Str("SELECT 2 AS two")).Succeeded());
    EXPECT_EQ(GetProp(q, "SQL").value, Str("SELECT 2 AS two\r\n"));
    EXPECT_EQ(Walk(q, {"TWO"}), (std::vector<std::vector<Variant>>{{I4(2)}}));

    EXPECT_EQ(GetProp(q, "UniDirectional").value, Variant::FromBool(false));
    EXPECT_TRUE(PutProp(q, "UniDirectional", Variant::FromBool(true)).Succeeded());
    EXPECT_EQ(GetProp(q, "UniDirectional").value, Variant::FromBool(false));
}

TEST_F(QueryObject, OwnOdbcConversions) {
    TZNAO& q = DefineQuery(f.db, "SELECT name, flag, big, d FROM zt_query");
    ASSERT_TRUE(CallMethod(q, "Open", {}).Succeeded());
    EXPECT_EQ(CallMethod(q, "GetFieldValue", {Str(" NAME ")}).value, Str("ab"));
    EXPECT_EQ(CallMethod(q, "GetFieldValue2", {Str("name")}).value, Str("  ab  "));
    EXPECT_EQ(CallMethod(q, "GetFieldValue", {Str("flag")}).value, Variant::FromBool(true));
    EXPECT_EQ(CallMethod(q, "GetFieldValue", {Str("big")}).value, Str("5000000000"));
    // SQLite describes a DOUBLE here: a type the own layer leaves empty.
    EXPECT_EQ(CallMethod(q, "GetFieldValue", {Str("d")}).value, Variant());
}

// The texts of the next rows in one call: joined by the separator, a NULL as an empty text, the query
// past them; a value that is no text is refused.
TEST_F(QueryObject, GetFieldTextsJoinsTheNextRowsAndStepsPastThem) {
    Walk(DefineQuery(f.db, "INSERT INTO zt_query VALUES (NULL, 0, 1, 2), ('c', 0, 2, 3)"), {});
    TZNAO& q = DefineQuery(f.db, "SELECT name, flag FROM zt_query ORDER BY big");
    const auto texts = [&](int count) { return CallMethod(q, "GetFieldTexts", {Str("name"), I4(count), Str("|")}); };
    ExpectScriptError(texts(1), "Unable to get field value. Query is not opened.", "GETFIELDTEXTS");
    ASSERT_TRUE(CallMethod(q, "Open", {}).Succeeded());
    EXPECT_EQ(texts(0).value, Str(""));
    EXPECT_EQ(texts(2).value, Str("|c"));
    EXPECT_EQ(GetProp(q, "Eof").value, Variant::FromBool(false));
    EXPECT_EQ(texts(5).value, Str("ab"));
    EXPECT_EQ(GetProp(q, "Eof").value, Variant::FromBool(true));
    EXPECT_EQ(texts(5).value, Str(""));

    ASSERT_TRUE(CallProcedure(q, "Close", {}).Succeeded());
    ASSERT_TRUE(CallMethod(q, "Open", {}).Succeeded());
    ExpectScriptError(CallMethod(q, "GetFieldTexts", {Str("flag"), I4(1), Str("|")}),
                      "GetFieldTexts: field 'flag' holds no text.", "GETFIELDTEXTS");
    ExpectScriptError(CallMethod(q, "GetFieldTexts", {Str("nothing"), I4(1), Str("|")}), "ODBC - nothing not found",
                      "GETFIELDTEXTS");
}

TEST_F(QueryObject, QueryAfterDisconnectIsRefused) {
    TZNAO& q = DefineQuery(f.db, "SELECT name FROM zt_query");
    ASSERT_TRUE(CallMethod(q, "Open", {}).Succeeded());
    ASSERT_TRUE(CallProcedure(f.db, "Disconnect", {}).Succeeded());
    for (const char* member : {"Open", "Close", "Next"}) {
        ExpectScriptError(CallByName(q, member, kDispatchMethod, {}, std::string(member) == "Open"),
                          "The query's connection is closed.", cp1250::UpperAscii(member));
    }
    ExpectScriptError(GetProp(q, "SQL"), "The query's connection is closed.", "SQL");
    ExpectScriptError(CallMethod(q, "GetFieldValue", {Str("name")}), "The query's connection is closed.",
                      "GETFIELDVALUE");
    // A new session makes new queries; the old one stays refused.
    ASSERT_EQ(CallMethod(f.db, "Connect", {}).value, Variant::FromBool(true));
    ExpectScriptError(GetProp(q, "Active"), "The query's connection is closed.", "ACTIVE");
    EXPECT_EQ(Walk(DefineQuery(f.db, "SELECT 1 AS one"), {"one"}).size(), 1u);
}

TEST(DatasetQueries, UniDirectionalOnlyOnTheOracleKind) {
    reveng::TZNAO_QueryODAC odac(std::make_unique<FakeCursor>());
    EXPECT_EQ(GetProp(odac, "UniDirectional").value, Variant::FromBool(true));
    ASSERT_TRUE(PutProp(odac, "UniDirectional", Variant::FromBool(false)).Succeeded());
    EXPECT_EQ(GetProp(odac, "UniDirectional").value, Variant::FromBool(false));
    EXPECT_EQ(GetProp(odac, "InterfaceName").value, Str("TZNAO_QueryODAC"));

    reveng::TZNAO_QuerySd sd(std::make_unique<FakeCursor>());
    ASSERT_TRUE(PutProp(sd, "UniDirectional", Variant::FromBool(true)).Succeeded());
    EXPECT_EQ(GetProp(sd, "UniDirectional").value, Variant::FromBool(false));
    // A 64-bit integer reads as its text, an unknown field by the dataset's message.
    EXPECT_EQ(Walk(sd, {"N"}), (std::vector<std::vector<Variant>>{{Str("1")}, {Str("5000000000")}}));
    ASSERT_TRUE(CallMethod(sd, "Open", {}).Succeeded());
    ExpectScriptError(CallMethod(sd, "GetFieldValue", {Str("m")}), "Field 'm' not found", "GETFIELDVALUE");
}

}  // namespace
}  // namespace zentaro::testing
