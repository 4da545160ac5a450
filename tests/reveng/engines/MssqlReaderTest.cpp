#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>

#include "model/common/Cp1250.h"
#include "reveng/engines/mssql/MssqlCatalogReader.h"
#include "reveng/engines/mssql/MssqlStatement.h"
#include "reveng/engines/mssql/TRevBdeMSSQL.h"
#include "support/SourceFolder.h"

namespace zentaro::testing {
namespace {

using namespace mssql;

using FakeRow = std::map<std::string, std::string>;  // column (upper case) -> value

// Records every text it runs and answers with the rows `answer` gives for it.
class RecordingStatement : public MssqlStatement {
public:
    std::vector<StringList> sent;
    std::function<std::vector<FakeRow>(const StringList&)> answer;
    int failAtOpen = -1;  // the index of the statement whose opening fails
    int open = 0;

    void Open(const StringList& sql) override {
        ++open;
        sent.push_back(sql);
        if (static_cast<int>(sent.size()) - 1 == failAtOpen) {
            throw std::runtime_error("[FreeTDS][SQL Server]Invalid object name");
        }
        rows_ = answer ? answer(sql) : std::vector<FakeRow>{};
        at_ = 0;
    }
    bool Eof() const override { return at_ >= rows_.size(); }
    void Next() override { ++at_; }
    std::string GetText(std::string_view column) const override {
        const auto it = rows_.at(at_).find(cp1250::UpperCase(column));
        return it == rows_.at(at_).end() ? std::string() : it->second;
    }
    int64_t GetInteger(std::string_view column) const override {
        const std::string text = GetText(column);
        return text.empty() ? 0 : std::stoll(text);
    }
    void Close() override { --open; }

private:
    std::vector<FakeRow> rows_;
    size_t at_ = 0;
};

// The blocks of the golden file by their "[reader component]" name.
std::map<std::string, StringList> GoldenBlocks() {
    std::ifstream in(SourceFolder() / "tests/reveng/engines/mssql/statements.golden");
    std::map<std::string, StringList> blocks;
    std::string line;
    StringList* block = nullptr;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            block = nullptr;
        } else if (line[0] == '[') {
            block = &blocks[line.substr(1, line.size() - 2)];
        } else if (block != nullptr) {
            block->push_back(line);
        }
    }
    return blocks;
}

struct ReaderRun {
    std::unique_ptr<MssqlCatalogReader> reader;
    RecordingStatement statement;
    TRevBdeMSSQL engine;
};

std::unique_ptr<MssqlCatalogReader> MakeReader(ReaderKind kind) {
    switch (kind) {
        case ReaderKind::Native:
            return std::make_unique<TdmaNat>();
        case ReaderKind::Odbc:
            return std::make_unique<TdmaOdbc>();
        case ReaderKind::Ado:
            break;
    }
    return std::make_unique<Td_RevAdoMSSQLd>();
}

std::unique_ptr<ReaderRun> Loaded(ReaderKind kind, uint8_t version,
                                  std::function<std::vector<FakeRow>(const StringList&)> answer = {}) {
    auto run = std::make_unique<ReaderRun>();
    run->reader = MakeReader(kind);
    run->reader->ServerVersion = version;
    run->reader->Bind(&run->statement);
    run->statement.answer = std::move(answer);
    run->reader->LoadCatalog(run->engine);
    return run;
}

bool Mentions(const StringList& sql, const std::string& word) {
    for (const std::string& line : sql) {
        if (line.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(MssqlReaders, EachReaderSendsItsCatalogueTextsForEachVersion) {
    const std::map<std::string, StringList> golden = GoldenBlocks();
    struct Case {
        ReaderKind kind;
        uint8_t version;
        std::vector<const char*> components;
    };
    const Case cases[] = {
        {ReaderKind::Native,
         Tdma::kVersion65,
         {"native sp_tables65", "native sp_columns", "native SysTypes", "native SysIndexes", "native SysConstraints",
          "native Syscomments65"}},
        {ReaderKind::Native,
         Tdma::kVersion7,
         {"native sp_tables", "native sp_columns7", "native SysTypes", "native SysIndexes", "native SysConstraints",
          "native Syscomments", "native SysUsers", "native SysMembers", "native sysprotects"}},
        {ReaderKind::Odbc,
         Tdma::kVersion65,
         {"odbc sp_tables65", "odbc sp_columns", "odbc systypes", "odbc SysIndexes", "odbc Sysconstraints",
          "odbc SysComments"}},
        {ReaderKind::Odbc,
         Tdma::kVersion7,
         {"odbc sp_tables", "odbc sp_columns2000", "odbc systypes", "odbc SysIndexes", "odbc Sysconstraints",
          "odbc SysComments", "odbc SysUsers", "odbc SysMembers", "odbc SysProtects"}},
        {ReaderKind::Odbc,
         Tdma::kVersion2000,
         {"odbc sp_tables", "odbc sp_columns2000", "odbc systypes", "odbc SysIndexes", "odbc Sysconstraints",
          "odbc SysComments", "odbc SysUsers2000", "odbc SysMembers", "odbc SysProtects", "odbc SysProperties2000"}},
        {ReaderKind::Ado,
         Tdma::kVersion7,
         {"ado sp_tables", "ado sp_columns2000", "ado systypes", "ado sysindexes", "ado sysconstraints",
          "ado syscomments", "ado sysusers", "ado sysmembers", "ado sysprotects"}},
        {ReaderKind::Ado,
         Tdma::kVersion2000,
         {"ado sp_tables", "ado sp_columns2000", "ado systypes", "ado sysindexes", "ado sysconstraints",
          "ado syscomments", "ado SysUsers2000", "ado sysmembers", "ado sysprotects", "ado sysProperties2000"}},
    };
    for (const Case& c : cases) {
        const auto run = Loaded(c.kind, c.version);
        ASSERT_EQ(run->statement.sent.size(), c.components.size()) << c.components.front() << " " << int(c.version);
        for (size_t k = 0; k < c.components.size(); ++k) {
            ASSERT_TRUE(golden.count(c.components[k])) << c.components[k];
            EXPECT_EQ(run->statement.sent[k], golden.at(c.components[k])) << c.components[k];
        }
        EXPECT_EQ(run->statement.open, 0) << "every statement is closed";
    }
}

TEST(MssqlReaders, PerTableCallsDoubleTheApostrophesOfEveryValue) {
    for (const ReaderKind kind : {ReaderKind::Native, ReaderKind::Odbc, ReaderKind::Ado}) {
        auto run = Loaded(kind, Tdma::kVersion7);
        run->statement.sent.clear();
        tSpTable table;
        table.table_name = "O'Brien";
        table.table_owner = "d'bo";
        table.table_qualifier = "shop";
        tSpTable constraint;
        constraint.table_name = "uq_O'Brien";
        TRVList list;
        run->reader->LoadPrimaryKeys(list, table);
        run->reader->LoadIndexColumns(list, table, "ix_'");
        run->reader->LoadConstraintColumns(list, table, constraint);
        run->reader->LoadForeignKeys(list, table);
        const std::vector<StringList> expected = {
            {"sp_pkeys 'O''Brien', 'd''bo', 'shop'"},
            {"sp_statistics 'O''Brien', 'd''bo', 'shop', 'ix_'''"},
            {"sp_statistics 'O''Brien', 'd''bo', 'shop', 'uq_O''Brien'"},
            {"sp_fkeys 'O''Brien','d''bo','shop'"},
        };
        EXPECT_EQ(run->statement.sent, expected);
    }
}

TEST(MssqlReaders, ConstraintColumnsAreThoseOfTheIndexNamedExactlyAsTheConstraint) {
    auto run = Loaded(ReaderKind::Native, Tdma::kVersion7);
    run->statement.answer = [](const StringList&) {
        return std::vector<FakeRow>{{{"INDEX_NAME", "uq_a"}, {"COLUMN_NAME", "a"}, {"SEQ_IN_INDEX", "1"}},
                                    {{"INDEX_NAME", "UQ_A"}, {"COLUMN_NAME", "b"}},
                                    {{"INDEX_NAME", "uq_ab"}, {"COLUMN_NAME", "c"}},
                                    {{"INDEX_NAME", "uq_a"}, {"COLUMN_NAME", "d"}, {"SEQ_IN_INDEX", "2"}}};
    };
    tSpTable table;
    tSpTable constraint;
    constraint.table_name = "uq_a";
    TRVList constraintColumns;
    run->reader->LoadConstraintColumns(constraintColumns, table, constraint);
    ASSERT_EQ(constraintColumns.Count(), 2);
    EXPECT_EQ(constraintColumns.As<tSpStatistic>(0).Column_Name, "a");
    EXPECT_EQ(constraintColumns.As<tSpStatistic>(1).Column_Name, "d");
    EXPECT_EQ(constraintColumns.As<tSpStatistic>(1).Seq_In_Index, 2);
    TRVList indexColumns;
    run->reader->LoadIndexColumns(indexColumns, table, "uq_a");
    EXPECT_EQ(indexColumns.Count(), 4);  // an index call takes what the server answers
}

TEST(MssqlReaders, TheNativeLinkJoinsSixteenPiecesAndHasNoOwnerOrParentIdsOnSixFive) {
    const std::string piece(254, 'x');
    auto seven = Loaded(ReaderKind::Native, Tdma::kVersion7, [&](const StringList& sql) {
        if (Mentions(sql, "from syscomments")) {
            FakeRow row = {{"ID", "7"}, {"COLID", "1"}};
            for (int k = 1; k <= 16; ++k) {
                row["T" + std::to_string(k)] = piece + (k % 2 == 0 ? " " : "y");
            }
            return std::vector<FakeRow>{row};
        }
        return std::vector<FakeRow>{};
    });
    ASSERT_EQ(seven->engine.Comments.Count(), 1);
    const std::string& text = seven->engine.Comments.As<tSysComment>(0).text;
    EXPECT_EQ(text.size(), 4080u);
    EXPECT_EQ(text.substr(254, 2), "yx");
    EXPECT_EQ(text.substr(509, 2), " x");  // a piece ending in a blank keeps it

    auto old = Loaded(ReaderKind::Native, Tdma::kVersion65, [](const StringList& sql) {
        if (Mentions(sql, "from sysobjects")) {
            return std::vector<FakeRow>{{{"ID", "9"},
                                         {"UID", "5"},
                                         {"PARENT_OBJ", "4"},
                                         {"TABLE_NAME", "t"},
                                         {"TABLE_OWNER", "sales"},
                                         {"TYPE", "TR"}}};
        }
        if (Mentions(sql, "from syscolumns")) {
            return std::vector<FakeRow>{
                {{"NAME2", "c"}, {"ID", "9"}, {"TYPE", "39"}, {"USERTYPE", "2"}, {"CDEFAULT", "3"}, {"DOMAIN", "4"}}};
        }
        return std::vector<FakeRow>{};
    });
    const tSpTable& object = old->engine.Tables.As<tSpTable>(0);
    EXPECT_EQ(object.uid, 0);
    EXPECT_EQ(object.parent_obj, 0);
    const tSpColumn& column = old->engine.Columns.As<tSpColumn>(0);
    EXPECT_EQ(column.name, "c");
    EXPECT_EQ(column.usertype, 2);
    EXPECT_EQ(column.cdefault, 0);
    EXPECT_EQ(column.domain, 0);
}

TEST(MssqlReaders, TypesArriveTrimmedAndSystemObjectsNotAtAll) {
    const auto objects = [](const StringList& sql) {
        if (Mentions(sql, "from sysobjects")) {
            return std::vector<FakeRow>{
                {{"ID", "1"}, {"TABLE_NAME", " orders "}, {"TABLE_OWNER", "dbo "}, {"TYPE", "U "}, {"CATEGORY", "0"}},
                {{"ID", "2"}, {"TABLE_NAME", "sysobjects"}, {"TYPE", "S "}, {"CATEGORY", "2"}}};
        }
        if (Mentions(sql, "from syscomments")) {
            return std::vector<FakeRow>{{{"ID", "1"}, {"TEXT", "create view v as "}}};
        }
        return std::vector<FakeRow>{};
    };
    struct Case {
        ReaderKind kind;
        std::string name;  // as the reader keeps it
    };
    for (const Case& c :
         {Case{ReaderKind::Native, " orders "}, Case{ReaderKind::Odbc, "orders"}, Case{ReaderKind::Ado, "orders"}}) {
        auto run = Loaded(c.kind, Tdma::kVersion7, objects);
        ASSERT_EQ(run->engine.Tables.Count(), 1);
        const tSpTable& table = run->engine.Tables.As<tSpTable>(0);
        EXPECT_EQ(table.type, "U");
        EXPECT_EQ(table.table_name, c.name);
        if (c.kind != ReaderKind::Native) {
            EXPECT_EQ(run->engine.Comments.As<tSysComment>(0).text, "create view v as ");
        }
    }
}

TEST(MssqlReaders, UsersPermissionsAndDescriptionsComeOnlyFromTheVersionsThatHaveThem) {
    const auto everything = [](const StringList& sql) {
        if (Mentions(sql, "from sysusers") && !Mentions(sql, "sysmembers") && !Mentions(sql, "sysprotects")) {
            return std::vector<FakeRow>{{{"NAME", "ann"}, {"ISSQLUSER", "1"}, {"ALTUID", "3"}}};
        }
        if (Mentions(sql, "sysprotects")) {
            return std::vector<FakeRow>{
                {{"OBJECTNAME", "t"}, {"USERNAME", "ann"}, {"ACTION", "193"}, {"PROTECTTYPE", "206"}}};
        }
        if (Mentions(sql, "from sysproperties")) {
            return std::vector<FakeRow>{{{"ID", "1"}, {"NAME", "MS_Description"}, {"VALUE", " kept "}, {"TYPE", "3"}}};
        }
        return std::vector<FakeRow>{};
    };
    struct Case {
        ReaderKind kind;
        uint8_t version;
        int users, protects, properties;
    };
    const Case cases[] = {
        {ReaderKind::Odbc, Tdma::kVersion65, 0, 0, 0},   {ReaderKind::Native, Tdma::kVersion65, 0, 0, 0},
        {ReaderKind::Native, Tdma::kVersion7, 1, 1, 0},  {ReaderKind::Odbc, Tdma::kVersion7, 1, 1, 0},
        {ReaderKind::Odbc, Tdma::kVersion2000, 1, 1, 1}, {ReaderKind::Ado, Tdma::kVersion2000, 1, 1, 1},
    };
    for (const Case& c : cases) {
        auto run = Loaded(c.kind, c.version, everything);
        EXPECT_EQ(run->engine.Users.Count(), c.users) << int(c.kind) << int(c.version);
        EXPECT_EQ(run->engine.Protects.Count(), c.protects) << int(c.kind) << int(c.version);
        EXPECT_EQ(run->engine.Properties.Count(), c.properties) << int(c.kind) << int(c.version);
        if (c.protects > 0) {
            EXPECT_EQ(run->engine.Protects.As<tSysProtect>(0).protecttype, tSysProtect::kDeny);
        }
        if (c.users > 0) {
            EXPECT_EQ(run->engine.Users.As<tSysUser>(0).altuid, c.kind == ReaderKind::Native ? 3 : 0);
        }
        if (c.properties > 0) {
            EXPECT_EQ(run->engine.Properties.As<TSysProperty>(0).value, " kept ");
        }
    }
}

TEST(MssqlReaders, AFailingStatementRaisesWithWhatWasReadAndLeavesNothingOpen) {
    auto run = std::make_unique<ReaderRun>();
    run->reader = MakeReader(ReaderKind::Odbc);
    run->reader->ServerVersion = Tdma::kVersion7;
    run->reader->Bind(&run->statement);
    run->statement.failAtOpen = 2;
    run->statement.answer = [](const StringList& sql) {
        return Mentions(sql, "from sysobjects") ? std::vector<FakeRow>{{{"ID", "1"}, {"TYPE", "U"}}}
                                                : std::vector<FakeRow>{};
    };
    EXPECT_THROW(run->reader->LoadCatalog(run->engine), std::runtime_error);
    EXPECT_EQ(run->engine.Tables.Count(), 1);
    EXPECT_EQ(run->statement.open, 0);

    TdmaOdbc unbound;
    TRVList list;
    EXPECT_THROW(unbound.LoadPrimaryKeys(list, tSpTable()), std::logic_error);
}

}  // namespace
}  // namespace zentaro::testing
