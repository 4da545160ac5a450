#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <stdexcept>

#include "definitions/servers/ServerClients.h"
#include "definitions/support/ShippedDefinitions.h"
#include "model/common/Text.h"

using namespace zentaro;
using namespace zentaro::testing;

namespace {

// Words in a definition's keyword list that the server under test may still accept as a table
// name, because they are reserved only by another server or version the definition also covers.
const std::set<std::string> kPostgresLaterWords = {"SYSTEM_USER"};  // reserved from PostgreSQL 16
const std::set<std::string> kMySqlOnlyWords = {
    "CUBE",
    "CUME_DIST",
    "DATABASE",
    "DENSE_RANK",
    "EMPTY",
    "FIRST_VALUE",
    "FUNCTION",
    "GENERATED",
    "GET",
    "GROUPING",
    "GROUPS",
    "IO_AFTER_GTIDS",
    "IO_BEFORE_GTIDS",
    "JSON_TABLE",
    "LAG",
    "LAST_VALUE",
    "LATERAL",
    "LEAD",
    "MASTER_BIND",
    "NTH_VALUE",
    "NTILE",
    "OF",
    "OPTIMIZER_COSTS",
    "OPTION",
    "PERCENT_RANK",
    "QUALIFY",
    "RANK",
    "ROW",
    "SCHEMA",
    "STORED",
    "SYSTEM",
    "TABLESAMPLE",
    "VIRTUAL",
    "WINDOW",
};
const std::set<std::string> kFirebird4Words = {
    "BINARY",          "DECFLOAT",
    "INT128",          "LATERAL",
    "LOCAL",           "PUBLICATION",
    "RDB$ERROR",       "RDB$GET_TRANSACTION_CN",
    "RDB$ROLE_IN_USE", "RDB$SYSTEM_PRIVILEGE",
    "RESETTING",       "TIMEZONE_HOUR",
    "TIMEZONE_MINUTE", "UNBOUNDED",
    "VARBINARY",       "WINDOW",
    "WITHOUT",
};
// SQLite takes most of its keywords as names; these it refuses outright.
const std::set<std::string> kSqliteRefusedWords = {
    "ADD",      "ALL",     "ALTER",  "AND",         "AS",         "AUTOINCREMENT", "BETWEEN",    "CASE",
    "CHECK",    "COLLATE", "COMMIT", "CONSTRAINT",  "CREATE",     "DEFAULT",       "DEFERRABLE", "DELETE",
    "DISTINCT", "DROP",    "ELSE",   "ESCAPE",      "EXCEPT",     "EXISTS",        "FOREIGN",    "FROM",
    "GROUP",    "HAVING",  "IF",     "IN",          "INDEX",      "INSERT",        "INTERSECT",  "INTO",
    "IS",       "ISNULL",  "JOIN",   "LIMIT",       "NOT",        "NOTHING",       "NOTNULL",    "NULL",
    "ON",       "OR",      "ORDER",  "PRIMARY",     "REFERENCES", "RETURNING",     "SELECT",     "SET",
    "TABLE",    "THEN",    "TO",     "TRANSACTION", "UNION",      "UNIQUE",        "UPDATE",     "USING",
    "VALUES",   "WHEN",    "WHERE",
};

const ShippedDefinition& Definition(const ShippedFile& file, int32_t id) {
    const ShippedDefinition* d = file.FindDefinition(id);
    if (!d) {
        throw std::runtime_error("no definition " + std::to_string(id));
    }
    return *d;
}

std::string SkipMessage(const char* variable) {
    return std::string(variable) +
           " is not set: this test needs the throw-away database servers that scripts/test.sh starts "
           "(scripts/test-services.sh start <build-dir>, then source <build-dir>/services/services.env)";
}

// One table holding a column of every data type of the definition, each with its default length
// and scale, must be accepted as it stands.
void ExpectEveryTypeFitsOneTable(ServerClient& client, const ShippedDefinition& d) {
    std::string columns;
    for (size_t i = 0; i < d.types.size(); ++i) {
        columns += (i ? ", c" : "c") + std::to_string(i + 1) + " " + d.DefaultTypeText(d.types[i]);
    }
    const ProgramResult run = client.Execute(client.ReplaceTable("zt_types", columns), true);
    EXPECT_EQ(run.exitCode, 0) << d.name << "\n" << columns << "\n" << run.output;
    const std::vector<std::string> count = client.Query(client.CountColumns("zt_types"));
    ASSERT_FALSE(count.empty()) << d.name;
    EXPECT_EQ(count.back(), std::to_string(d.types.size())) << d.name << "\n" << columns << "\n" << run.output;
}

// Every keyword used as a bare table name must be refused, except the words the server may accept
// (mayPass); the words of mustFail must be keywords of the list and be refused.
void ExpectKeywordsRefusedAsTableNames(ServerClient& client, const ShippedDefinition& d,
                                       const std::set<std::string>& mayPass,
                                       const std::set<std::string>& mustFail = {}) {
    const std::set<std::string> keywords(d.keywords.begin(), d.keywords.end());
    for (const std::string& word : mayPass) {
        EXPECT_TRUE(keywords.count(word)) << d.name << ": " << word << " is not in the list";
    }
    for (const std::string& word : mustFail) {
        EXPECT_TRUE(keywords.count(word)) << d.name << ": " << word << " is not in the list";
    }

    std::string script = client.EnterScratch() + "CREATE TABLE zt_probe (a INTEGER);\n";
    for (const std::string& word : d.keywords) {
        script += "CREATE TABLE " + word + " (a INTEGER);\n";
    }
    const ProgramResult run = client.Execute(script, false);
    const std::vector<std::string> created = client.ScratchTables();
    client.LeaveScratch();

    const std::set<std::string> accepted(created.begin(), created.end());
    ASSERT_TRUE(accepted.count("ZT_PROBE")) << d.name << ": the probe table was not created\n" << run.output;
    for (const std::string& name : accepted) {
        if (name == "ZT_PROBE") {
            continue;
        }
        EXPECT_TRUE(keywords.count(name)) << d.name << ": unexpected table " << name;
        if (mustFail.empty()) {
            EXPECT_TRUE(mayPass.count(name)) << d.name << ": " << name << " is accepted as a table name";
        } else {
            EXPECT_FALSE(mustFail.count(name)) << d.name << ": " << name << " is accepted as a table name";
        }
    }
}

class DefinitionOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            file_ = LoadShippedFile();
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
    }
    const ShippedDefinition& Def(int32_t id) const { return Definition(file_, id); }

private:
    ShippedFile file_;
};

}  // namespace

TEST_F(DefinitionOnServer, PostgresTakesEveryTypeAndRefusesEveryKeyword) {
    const auto client = MakePostgresClient();
    if (!client) {
        GTEST_SKIP() << SkipMessage("ZENTARO_TEST_PG");
    }
    ExpectEveryTypeFitsOneTable(*client, Def(kPostgresId));
    ExpectKeywordsRefusedAsTableNames(*client, Def(kPostgresId), kPostgresLaterWords);
}

TEST_F(DefinitionOnServer, MariaDbTakesEveryTypeAndRefusesEveryKeyword) {
    const auto client = MakeMariaDbClient();
    if (!client) {
        GTEST_SKIP() << SkipMessage("ZENTARO_TEST_MARIADB");
    }
    ExpectEveryTypeFitsOneTable(*client, Def(kMariaDbId));
    ExpectKeywordsRefusedAsTableNames(*client, Def(kMariaDbId), kMySqlOnlyWords);
}

TEST_F(DefinitionOnServer, FirebirdTakesEveryTypeAndRefusesEveryKeyword) {
    const auto client = MakeFirebirdClient();
    if (!client) {
        GTEST_SKIP() << SkipMessage("ZENTARO_TEST_FIREBIRD");
    }
    ExpectEveryTypeFitsOneTable(*client, Def(kFirebirdId));
    ExpectKeywordsRefusedAsTableNames(*client, Def(kFirebirdId), kFirebird4Words);
}

TEST_F(DefinitionOnServer, SqliteTakesEveryTypeAndRefusesItsReservedWords) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("zentaro-sqlite-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto client = MakeSqliteClient(folder.string());
    ExpectEveryTypeFitsOneTable(*client, Def(kSqliteId));
    ExpectKeywordsRefusedAsTableNames(*client, Def(kSqliteId), {}, kSqliteRefusedWords);
    std::filesystem::remove_all(folder);
}
