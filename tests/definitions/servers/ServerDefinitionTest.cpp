#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "definitions/support/ShippedDefinitions.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "project/convert/ValueListType.h"
#include "support/ServerClients.h"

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
// Words SQLite takes as a table name but reads as something else in an expression.
const std::set<std::string> kSqliteExpressionWords = {"CAST", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP",
                                                      "RAISE"};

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

// A type's text with its default length and scale; a type that takes a list of values has one.
std::string TypeText(const ShippedDefinition& d, const ShippedType& type) {
    const std::string text = d.DefaultTypeText(type);
    return ValueListKindOf(*d.Types().FindById(type.id)) == ValueListKind::kNone ? text : text + "('a','b c')";
}

// One table holding a column of every data type of the definition but the keys that number their
// rows, each with its default length and scale, must be accepted as it stands; a list of values
// must be read back from the catalogue.
void ExpectEveryTypeFitsOneTable(ServerClient& client, const ShippedDefinition& d) {
    std::string columns;
    size_t count = 0;
    std::vector<std::pair<std::string, std::string>> lists;  // column, type text
    for (const ShippedType& type : d.types) {
        if (type.exportTo != 0) {
            continue;
        }
        const std::string column = "c" + std::to_string(type.id);
        columns += (count++ ? ", " : "") + column + " " + TypeText(d, type);
        if (ValueListKindOf(*d.Types().FindById(type.id)) != ValueListKind::kNone) {
            lists.emplace_back(column, TypeText(d, type));
        }
    }
    const ProgramResult run = client.Execute(client.ReplaceTable("zt_types", columns), true);
    EXPECT_EQ(run.exitCode, 0) << d.name << "\n" << columns << "\n" << run.output;
    const std::vector<std::string> counted = client.Query(client.CountColumns("zt_types"));
    ASSERT_FALSE(counted.empty()) << d.name;
    EXPECT_EQ(counted.back(), std::to_string(count)) << d.name << "\n" << columns << "\n" << run.output;
    for (const auto& [column, text] : lists) {
        EXPECT_EQ(client.Query(client.ColumnType("zt_types", column)),
                  std::vector<std::string>{cp1250::LowerCase(text)})
            << d.name;
    }
}

// Every type that stands for another in foreign keys keys a table of its own: the database numbers
// the rows, and a foreign key of the type that stands for it joins the key, as the same type in
// the catalogue.
void ExpectKeyTypesNumberRowsAndJoinTheirForeignKeys(ServerClient& client, const ShippedDefinition& d) {
    std::string script = client.EnterScratch();
    std::vector<std::string> suffixes;
    for (const ShippedType& type : d.types) {
        if (type.exportTo == 0) {
            continue;
        }
        const std::string n = std::to_string(type.id);
        suffixes.push_back(n);
        const TTyp& standIn = *d.Types().FindById(type.exportTo);
        // A type text that makes its column the key takes no key clause.
        const bool makesKey = cp1250::UpperCase(type.phName).find("PRIMARY KEY") != std::string::npos;
        script += "CREATE TABLE zt_key_" + n + " (id " + TypeText(d, type) + (makesKey ? "" : " PRIMARY KEY") +
                  ", label VARCHAR(10));\n";
        script += "CREATE TABLE zt_ref_" + n + " (ref " + standIn.FormatType(type.exportToLength, type.exportToScale) +
                  ", FOREIGN KEY (ref) REFERENCES zt_key_" + n + " (id));\n";
        script += "INSERT INTO zt_key_" + n + " (label) VALUES ('a');\n";
        script += "INSERT INTO zt_key_" + n + " (label) VALUES ('b');\n";
        script += "INSERT INTO zt_ref_" + n + " (ref) SELECT id FROM zt_key_" + n + ";\n";
    }
    ASSERT_FALSE(suffixes.empty()) << d.name;
    const ProgramResult run = client.Execute(script, true);
    EXPECT_EQ(run.exitCode, 0) << d.name << "\n" << script << "\n" << run.output;
    for (const std::string& n : suffixes) {
        EXPECT_EQ(client.Query("SELECT COUNT(DISTINCT id) FROM zt_key_" + n), std::vector<std::string>{"2"})
            << d.name << " / " << n;
        EXPECT_EQ(client.Query("SELECT COUNT(*) FROM zt_ref_" + n), std::vector<std::string>{"2"})
            << d.name << " / " << n;
        const std::vector<std::string> keyType = client.Query(client.ColumnType("zt_key_" + n, "id"));
        ASSERT_EQ(keyType.size(), 1u) << d.name << " / " << n;
        EXPECT_EQ(client.Query(client.ColumnType("zt_ref_" + n, "ref")), keyType) << d.name << " / " << n;
    }
    client.LeaveScratch();
}

// The words that the server accepts as the name of a new table.
std::set<std::string> AcceptedTableNames(ServerClient& client, const std::set<std::string>& words) {
    std::string script = client.EnterScratch() + "CREATE TABLE zt_probe (a INTEGER);\n";
    for (const std::string& word : words) {
        script += "CREATE TABLE " + word + " (a INTEGER);\n";
    }
    const ProgramResult run = client.Execute(script, false);
    const std::vector<std::string> created = client.ScratchTables();
    client.LeaveScratch();
    std::set<std::string> accepted(created.begin(), created.end());
    EXPECT_EQ(accepted.erase("ZT_PROBE"), 1u) << "the probe table was not created\n" << run.output;
    return accepted;
}

// The reserved words of a list: its upper-case entries (lower-case ones name what the database
// owns, such as PostgreSQL's built-in types).
std::set<std::string> ReservedWords(const ShippedDefinition& d) {
    std::set<std::string> words;
    for (const std::string& word : d.keywords) {
        if (word == cp1250::UpperCase(word)) {
            words.insert(word);
        }
    }
    return words;
}

// Every keyword used as a bare table name must be refused, except the words the server may accept
// (mayPass, which must be keywords of the list).
void ExpectKeywordsRefusedAsTableNames(ServerClient& client, const ShippedDefinition& d,
                                       const std::set<std::string>& mayPass) {
    const std::set<std::string> keywords = ReservedWords(d);
    for (const std::string& word : mayPass) {
        EXPECT_TRUE(keywords.count(word)) << d.name << ": " << word << " is not in the list";
    }
    for (const std::string& name : AcceptedTableNames(client, keywords)) {
        EXPECT_TRUE(keywords.count(name)) << d.name << ": unexpected table " << name;
        EXPECT_TRUE(mayPass.count(name)) << d.name << ": " << name << " is accepted as a table name";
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

TEST_F(DefinitionOnServer, PostgresTakesEveryTypeAndKeyAndListsItsReservedWordsAndTypes) {
    const auto client = MakePostgresClient();
    if (!client) {
        GTEST_SKIP() << SkipMessage("ZENTARO_TEST_PG");
    }
    ExpectEveryTypeFitsOneTable(*client, Def(kPostgresId));
    ExpectKeyTypesNumberRowsAndJoinTheirForeignKeys(*client, Def(kPostgresId));
    // The upper-case words are pg_get_keywords()'s reserved and type/function-reserved categories;
    // the lower-case ones the words kept for type names: its column-name category and the built-in
    // types (or the serial shorthands) that a domain's name could fold onto.
    const auto category = [&](const char* codes) {
        const std::vector<std::string> words = client->Query(
            std::string("SELECT word FROM pg_get_keywords() WHERE catcode IN (") + codes + ") ORDER BY 1");
        return std::set<std::string>(words.begin(), words.end());
    };
    std::set<std::string> expected;
    for (const std::string& word : category("'R', 'T'")) {
        expected.insert(cp1250::UpperCase(word));
    }
    expected.insert(kPostgresLaterWords.begin(), kPostgresLaterWords.end());
    const std::set<std::string> reserved = ReservedWords(Def(kPostgresId));
    EXPECT_EQ(std::vector<std::string>(reserved.begin(), reserved.end()),
              std::vector<std::string>(expected.begin(), expected.end()));
    std::set<std::string> typeWords;
    for (const std::string& word : Def(kPostgresId).keywords) {
        if (word != cp1250::UpperCase(word)) {
            typeWords.insert(word);
        }
    }
    for (const std::string& word : category("'C'")) {
        EXPECT_TRUE(typeWords.count(word)) << word << " is missing";
    }
    std::set<std::string> types;
    for (const std::string& name :
         client->Query("SELECT typname FROM pg_type WHERE typnamespace = 'pg_catalog'::regnamespace")) {
        types.insert(name);
    }
    const std::set<std::string> columnNames = category("'C'");
    for (const std::string& word : typeWords) {
        EXPECT_TRUE(types.count(word) || columnNames.count(word) || word.find("serial") != std::string::npos)
            << word << " is no built-in type";
    }
}

TEST_F(DefinitionOnServer, MariaDbTakesEveryTypeAndKeyAndRefusesEveryKeyword) {
    const auto client = MakeMariaDbClient();
    if (!client) {
        GTEST_SKIP() << SkipMessage("ZENTARO_TEST_MARIADB");
    }
    ExpectEveryTypeFitsOneTable(*client, Def(kMariaDbId));
    ExpectKeyTypesNumberRowsAndJoinTheirForeignKeys(*client, Def(kMariaDbId));
    ExpectKeywordsRefusedAsTableNames(*client, Def(kMariaDbId), kMySqlOnlyWords);
}

TEST_F(DefinitionOnServer, FirebirdTakesEveryTypeAndKeyAndRefusesEveryKeyword) {
    const auto client = MakeFirebirdClient();
    if (!client) {
        GTEST_SKIP() << SkipMessage("ZENTARO_TEST_FIREBIRD");
    }
    ExpectEveryTypeFitsOneTable(*client, Def(kFirebirdId));
    ExpectKeyTypesNumberRowsAndJoinTheirForeignKeys(*client, Def(kFirebirdId));
    ExpectKeywordsRefusedAsTableNames(*client, Def(kFirebirdId), kFirebird4Words);
}

TEST_F(DefinitionOnServer, SqliteTakesEveryTypeAndReservesTheWordsItRefuses) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("zentaro-sqlite-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto client = MakeSqliteClient(folder.string());
    const ShippedDefinition& sqlite = Def(kSqliteId);
    ExpectEveryTypeFitsOneTable(*client, sqlite);
    ExpectKeyTypesNumberRowsAndJoinTheirForeignKeys(*client, sqlite);

    // Its key type makes the column the table's row id, numbered without reuse.
    const auto rowId = std::find_if(sqlite.types.begin(), sqlite.types.end(),
                                    [](const ShippedType& type) { return type.exportTo != 0; });
    ASSERT_NE(rowId, sqlite.types.end());
    const ProgramResult run = client->Execute("CREATE TABLE zt_rowid (id " + TypeText(sqlite, *rowId) +
                                                  ", label TEXT);\n"
                                                  "INSERT INTO zt_rowid (label) VALUES ('a');\n"
                                                  "INSERT INTO zt_rowid (id, label) VALUES (7, 'b');\n"
                                                  "DELETE FROM zt_rowid WHERE id = 7;\n"
                                                  "INSERT INTO zt_rowid (label) VALUES ('c');\n",
                                              true);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(client->Query("SELECT group_concat(id || '=' || rowid, ' ') FROM zt_rowid"),
              std::vector<std::string>{"1=1 8=8"});
    EXPECT_NE(client->Execute("INSERT INTO zt_rowid (id, label) VALUES ('x', 'd');", true).exitCode, 0);

    // The words it accepts as names stay out of the list, except those an expression reads
    // otherwise: as a column name they give no column.
    ExpectKeywordsRefusedAsTableNames(*client, sqlite, kSqliteExpressionWords);
    std::string columns;
    for (const std::string& word : kSqliteExpressionWords) {
        columns += (columns.empty() ? "" : ", ") + word + " INTEGER";
    }
    ASSERT_EQ(
        client
            ->Execute("CREATE TABLE zt_words (" + columns + ");\nINSERT INTO zt_words VALUES (42, 42, 42, 42, 42);\n",
                      true)
            .exitCode,
        0);
    for (const std::string& word : kSqliteExpressionWords) {
        EXPECT_NE(client->Query("SELECT " + word + " FROM zt_words"), std::vector<std::string>{"42"}) << word;
    }
    std::set<std::string> otherWords;
    for (const ShippedDefinition* d : {&Def(kPostgresId), &Def(kMariaDbId), &Def(kFirebirdId)}) {
        for (const std::string& word : d->keywords) {
            if (word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos) {
                otherWords.insert(word);
            }
        }
    }
    const std::set<std::string> accepted = AcceptedTableNames(*client, otherWords);
    for (const std::string& word : otherWords) {
        EXPECT_TRUE(accepted.count(word) || std::count(sqlite.keywords.begin(), sqlite.keywords.end(), word))
            << word << " is refused by SQLite but not reserved";
    }
    std::filesystem::remove_all(folder);
}
