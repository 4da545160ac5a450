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
    std::vector<std::string> columns;
    std::vector<std::vector<DbValue>> rows;
};

class FakeCatalogCursor : public access::DbCursor {
public:
    explicit FakeCatalogCursor(const std::map<std::string, FakeResult>& tables) : tables_(tables) {}

    // The result of the table the statement reads from ("from rdb$roles" ...); none when unknown.
    void Open(const std::string& sql) override {
        for (const auto& [table, result] : tables_) {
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
        columns_.clear();
        rows_ = nullptr;
    }
    void Close() override { rows_ = nullptr; }
    bool IsOpen() const override { return rows_ != nullptr; }
    const std::vector<access::DbColumn>& Columns() const override { return columns_; }
    bool Eof() const override { return rows_ == nullptr || row_ >= rows_->size(); }
    void Next() override { ++row_; }
    const DbValue& Value(size_t column) const override { return (*rows_)[row_].at(column); }

private:
    static std::string Capitalised(std::string table) {
        table[0] = 'R';
        return table;
    }
    const std::map<std::string, FakeResult>& tables_;
    std::vector<access::DbColumn> columns_;
    const std::vector<std::vector<DbValue>>* rows_ = nullptr;
    size_t row_ = 0;
};

class FakeCatalogLink : public access::DbLink {
public:
    std::unique_ptr<access::DbCursor> NewCursor() override { return std::make_unique<FakeCatalogCursor>(tables); }
    size_t Replacements() const override { return 0; }
    std::map<std::string, FakeResult> tables;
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
        EXPECT_EQ(engine.Roles.Count(), type == interbase::tRevInterb::kInterbase5 ? 1 : 0) << int(type);
        interbase::LoadCatalog(link, engine, CatalogReader::Alias);
        EXPECT_EQ(engine.Roles.Count(), 1) << int(type);
    }
}

TEST_F(InterbaseCatalog, AQueryThatFailsLeavesEveryListEmpty) {
    link.tables["rdb$indices"] = {};
    int pumped = 0;
    EXPECT_THROW(interbase::LoadCatalog(link, engine, CatalogReader::Native, [&] { ++pumped; }), access::EAccessError);
    EXPECT_GT(pumped, 0);
    for (TRVList* list : engine.AllLists()) {
        EXPECT_EQ(list->Count(), 0);
    }
}

}  // namespace
}  // namespace zentaro::testing
