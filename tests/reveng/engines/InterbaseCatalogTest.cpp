/*
 * Checks how LoadCatalog fills the lists of a tRevInterb from the system tables of an InterBase
 * database, with no server behind it. A fake link hands out fake cursors that answer a statement
 * from canned rows, chosen by the table name in its text. A test changes the link's tables or
 * refused texts first, then loads, then reads the engine's lists, its log or the statements the
 * link recorded. The native and the alias reader run over the same rows, so a difference between
 * their lists comes from the reader.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "reveng/access/AccessError.h"
#include "reveng/access/DbCursor.h"
#include "reveng/engines/interbase/InterbaseCatalog.h"
#include "reveng/engines/interbase/TRevInterb.h"

namespace zentaro::testing {
namespace {

using access::DbValue;
using interbase::CatalogReader;

// The rows of one catalogue table as a query answers them.
struct FakeResult {
    // An empty column list is a signal: opening such a table throws as a lost connection would,
    // whereas columns without rows make an ordinary empty result.
    std::vector<std::string> columns;
    std::vector<std::vector<DbValue>> rows;
};

class FakeCatalogCursor : public access::DbCursor {
public:
    // The cursor keeps references to the link's members, so the link must outlive it.
    FakeCatalogCursor(const std::map<std::string, FakeResult>& tables, const std::vector<std::string>& refused,
                      std::vector<std::string>& opened)
        : tables_(tables), refused_(refused), opened_(opened) {}

    // The result of the table the statement reads from ("from rdb$roles" ...); none when unknown.
    // A statement holding a refused text fails.
    void Open(const std::string& sql) override {
        // Recorded before the refusal check, so a refused statement still shows up in the list the
        // generator test compares.
        opened_.push_back(sql);
        for (const std::string& text : refused_) {
            if (sql.find(text) != std::string::npos) {
                throw access::EAccessError("no permission for USAGE access");
            }
        }
        for (const auto& [table, result] : tables_) {
            // Plain substring search in the map's key order, where the first hit wins. A table
            // whose name begins another one's, such as rdb$x beside rdb$xy, would also answer
            // statements meant for the longer name.
            if (sql.find("from " + table) != std::string::npos ||
                sql.find("from " + Capitalised(table)) != std::string::npos) {
                if (result.columns.empty()) {
                    throw access::EAccessError("connection lost");
                }
                columns_.clear();
                for (const std::string& name : result.columns) {
                    columns_.push_back({name, access::ColumnClass::Text});
                }
                rows_ = &result.rows;
                row_ = 0;
                return;
            }
        }
        // An unknown table gives no rows rather than an error: Eof is true at once, so a test
        // supplies just the tables it cares about.
        columns_.clear();
        rows_ = nullptr;
    }
    void Close() override { rows_ = nullptr; }
    bool IsOpen() const override { return rows_ != nullptr; }
    const std::vector<access::DbColumn>& Columns() const override { return columns_; }
    bool Eof() const override { return rows_ == nullptr || row_ >= rows_->size(); }
    void Next() override { ++row_; }
    // Valid only while Eof is false: the row index is not checked, while a column beyond the row's
    // values throws from at().
    const DbValue& Value(size_t column) const override { return (*rows_)[row_].at(column); }

private:
    static std::string Capitalised(std::string table) {
        // Changes the first letter only, so rdb$roles is also found when written Rdb$roles, but
        // not as RDB$ROLES. The name must not be empty.
        table[0] = 'R';
        return table;
    }
    const std::map<std::string, FakeResult>& tables_;
    const std::vector<std::string>& refused_;
    std::vector<std::string>& opened_;
    std::vector<access::DbColumn> columns_;
    const std::vector<std::vector<DbValue>>* rows_ = nullptr;
    size_t row_ = 0;
};

class FakeCatalogLink : public access::DbLink {
public:
    std::unique_ptr<access::DbCursor> NewCursor() override {
        return std::make_unique<FakeCatalogCursor>(tables, refused, opened);
    }
    size_t Replacements() const override { return 0; }
    std::map<std::string, FakeResult> tables;
    std::vector<std::string> refused;
    std::vector<std::string> opened;
};

class InterbaseCatalog : public ::testing::Test {
protected:
    InterbaseCatalog() {
        link.tables["rdb$relations"] = {{"RDB$RELATION_ID", "RDB$RELATION_NAME", "RDB$VIEW_SOURCE"},
                                        {{int64_t{1}, std::string(" ITEM "), DbValue()},
                                         {int64_t{2}, std::string("BLANK_VIEW"), std::string("  ")},
                                         {int64_t{3}, std::string("V"), std::string(" select 1 from t ")}}};
        link.tables["rdb$relation_fields"] = {
            {"RDB$FIELD_NAME", "RDB$RELATION_NAME", "RDB$DEFAULT_SOURCE", "RDB$NULL_FLAG"},
            {{std::string("QTY"), std::string("ITEM"), std::string(" DEFAULT 0 "), int64_t{1}}}};
        link.tables["rdb$roles"] = {{"RDB$ROLE_NAME", "RDB$OWNER_NAME"},
                                    {{std::string("READER"), std::string("SYSDBA")}}};
        link.tables["rdb$procedures"] = {{"RDB$PROCEDURE_NAME", "RDB$PACKAGE_NAME"},
                                         {{std::string("P"), DbValue()}, {std::string("Q"), std::string("PACK")}}};
    }

    FakeCatalogLink link;
    interbase::tRevInterb engine;
};

// The blanks in BLANK_VIEW's source decide where it lands. Trimmed by the native reader they leave
// nothing, so it counts as a table: two relations, one view. The alias reader keeps them, so it
// counts as a view: one relation, two views.
TEST_F(InterbaseCatalog, TheNativeReaderTrimsTextsTheAliasReaderKeepsThem) {
    interbase::LoadCatalog(link, engine, CatalogReader::Native);
    ASSERT_EQ(engine.Relations.Count(), 2);
    EXPECT_EQ(engine.Relations.TextAt(0), "ITEM");
    EXPECT_EQ(engine.Relations.As<interbase::Relation>(1).relationName, "BLANK_VIEW");
    ASSERT_EQ(engine.Views.Count(), 1);
    EXPECT_EQ(engine.Views.As<interbase::View>(0).viewSource, "select 1 from t");
    const auto& column = engine.RelationFields.As<interbase::RelationField>(0);
    EXPECT_EQ(column.defaultSource, "DEFAULT 0");
    EXPECT_EQ(column.nullFlag, 1);
    EXPECT_EQ(engine.Procedures.As<interbase::Procedure>(1).packageName, "PACK");

    // Loading again into the same engine replaces the earlier rows; if they were added to, the
    // relations would number three here.
    interbase::LoadCatalog(link, engine, CatalogReader::Alias);
    ASSERT_EQ(engine.Relations.Count(), 1);
    EXPECT_EQ(engine.Relations.TextAt(0), " ITEM ");
    EXPECT_EQ(engine.Views.Count(), 2);
    EXPECT_EQ(engine.RelationFields.As<interbase::RelationField>(0).defaultSource, " DEFAULT 0 ");
}

TEST_F(InterbaseCatalog, RolesAreReadByTheNativeReaderForInterbaseFiveOnly) {
    for (const uint8_t type : {0, 1, 2, 3}) {
        engine.InterbaseType = type;
        interbase::LoadCatalog(link, engine, CatalogReader::Native);
        // From the second round on, the alias load before has left one role behind, so a count of
        // 0 also shows that old roles are dropped. The cast prints the type as a number, not as a
        // character.
        EXPECT_EQ(engine.Roles.Count(), type == interbase::tRevInterb::kInterbase5 ? 1 : 0) << int(type);
        interbase::LoadCatalog(link, engine, CatalogReader::Alias);
        EXPECT_EQ(engine.Roles.Count(), 1) << int(type);
    }
}

TEST_F(InterbaseCatalog, AQueryThatFailsLeavesEveryListEmpty) {
    // An entry without columns makes the cursor throw once the indices are read. Rows loaded up to
    // that point must not stay behind as half a catalogue.
    link.tables["rdb$indices"] = {};
    int pumped = 0;
    EXPECT_THROW(interbase::LoadCatalog(link, engine, CatalogReader::Native, [&] { ++pumped; }), access::EAccessError);
    EXPECT_GT(pumped, 0);
    for (TRVList* list : engine.AllLists()) {
        EXPECT_EQ(list->Count(), 0);
    }
}

TEST_F(InterbaseCatalog, AGeneratorWhoseValueIsRefusedKeepsZeroAndTheLoadGoesOn) {
    link.tables["rdb$generators"] = {
        {"RDB$GENERATOR_NAME", "RDB$GENERATOR_ID"},
        {{std::string("G_ID"), int64_t{1}}, {std::string("USER"), int64_t{2}}, {std::string("g_Low\"q"), int64_t{3}}}};
    // Both spellings are listed, so the refusal does not depend on whether the name is quoted. The
    // exception type is that of the lost connection above, yet here the load carries on after one
    // log line.
    link.refused = {"gen_id(\"USER\"", "gen_id(USER,"};
    std::vector<std::string> log;
    engine.OnLog = [&](const std::string& line) { log.push_back(line); };
    engine.InterbaseType = interbase::tRevInterb::kDialect3;
    interbase::LoadCatalog(link, engine, CatalogReader::Native);

    ASSERT_EQ(engine.Generators.Count(), 3);
    EXPECT_EQ(engine.Generators.As<interbase::Generator>(1).value, 0);
    EXPECT_EQ(engine.Procedures.Count(), 2);  // read after the generators
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("generator USER"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("USAGE"), std::string::npos) << log[0];
    std::vector<std::string> values;
    for (const std::string& sql : link.opened) {
        if (sql.find("gen_id(") != std::string::npos) {
            // Cuts the statement before the second argument, so that only the function and the
            // name are compared. The names come quoted in dialect 3, and the quote inside g_Low"q
            // is doubled.
            values.push_back(sql.substr(0, sql.find(", 0)")));
        }
    }
    EXPECT_EQ(values, (std::vector<std::string>{"select gen_id(\"G_ID\"", "select gen_id(\"USER\"",
                                                "select gen_id(\"g_Low\"\"q\""}));
}

}  // namespace
}  // namespace zentaro::testing
