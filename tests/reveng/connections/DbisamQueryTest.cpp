#include <gtest/gtest.h>

#include "reveng/connections/dbisam/DbisamStatement.h"
#include "reveng/support/FakeDbisam.h"
#include "reveng/support/ScriptCalls.h"
#include "support/TempFolder.h"

// The DBISAM pseudo-commands over an engine held in memory.
namespace zentaro::testing {
namespace {

using reveng::DbisamCommand;
using RowValues = std::vector<std::vector<Variant>>;

Variant B(bool value) {
    return Variant::FromBool(value);
}

TEST(DbisamStatement, ReadsTheFourCommandsAndTheirTable) {
    const struct {
        const char* sql;
        DbisamCommand command;
        const char* table;
    } cases[] = {
        {"SHOW TABLES", DbisamCommand::ShowTables, ""},
        {"show columns from customer", DbisamCommand::ShowColumns, "customer"},
        {"SHOW\tCOLUMNS  FROM   customer", DbisamCommand::ShowColumns, "customer"},
        {"SHOW COLUMNS FROM \"order items\"", DbisamCommand::ShowColumns, "order items"},
        {"SHOW COLUMNS FROM order items", DbisamCommand::ShowColumns, "orderitems"},
        {"SHOW COLUMNS FROM 'it''s'", DbisamCommand::ShowColumns, "its"},
        {"SHOW COLUMNS FROM \"say 'hi'\"", DbisamCommand::ShowColumns, "say 'hi'"},
        {"  show table info from parts ", DbisamCommand::ShowTableInfo, "parts"},
        {"SHOW INDEX FROM parts", DbisamCommand::ShowIndex, "parts"},
        {"SELECT * FROM parts", DbisamCommand::None, ""},
        {"SHOW TABLE parts", DbisamCommand::None, ""},
    };
    for (const auto& c : cases) {
        const reveng::DbisamStatement statement = reveng::ParseDbisamStatement(c.sql);
        EXPECT_EQ(statement.command, c.command) << c.sql;
        EXPECT_EQ(statement.table, c.table) << c.sql;
    }
    EXPECT_EQ(reveng::CharsToLiteral(" \tab"), "#32+#9+\"ab\"");
    EXPECT_EQ(reveng::CharsToLiteral("a\"b"), "\"a\"+#34+\"b\"");
    EXPECT_EQ(reveng::CharsToLiteral(""), "");
}

class DbisamQuery : public ::testing::Test {
protected:
    void Connect(int32_t type, const std::string& params) {
        Configure(db, type, 0, params);
        ASSERT_EQ(CallMethod(db, "Connect", {}).value, Variant::FromBool(true));
    }

    FakeDbisamEngine engine;
    ScriptedDbisamLogin login;
    RefusingLoader loader;
    FakeUiPrompt prompt;
    reveng::TZNAO_Connection db{{loader, prompt, &engine, &login}};
};

TEST_F(DbisamQuery, ShowTablesListsFoldersInOrder) {
    TempFolder first, second, empty;
    WriteFile(first / "Customer.DAT", "");
    WriteFile(first / "orders.dat", "");
    WriteFile(first / "orders.IDX", "");
    WriteFile(second / "Parts.Dat", "");
    const std::string a = first.Path().string(), b = second.Path().string();
    engine.tables[a + "/orders"].password = "pw";
    Connect(8, "\"Paths=" + a + "," + b + "," + empty.Path().string() + "\"");

    TZNAO& q = DefineQuery(db, "SHOW TABLES");
    EXPECT_EQ(GetProp(q, "SQL").value, Str(""));
    EXPECT_EQ(Walk(q, {"PATH", "table_name", "ENCRYPTED"}), (RowValues{{Str(a + "/"), Str("Customer"), B(false)},
                                                                       {Str(a + "/"), Str("orders"), B(true)},
                                                                       {Str(b + "/"), Str("Parts"), B(false)}}));
    ASSERT_TRUE(CallMethod(q, "Open", {}).Succeeded());
    ExpectScriptError(CallMethod(q, "GetFieldValue", {Str("SIZE")}), "Unknown column name 'SIZE'.", "GETFIELDVALUE");
    for (int i = 0; i < 3; ++i) {
        CallProcedure(q, "Next", {});
    }
    EXPECT_EQ(GetProp(q, "Eof").value, B(true));
    ExpectScriptError(CallMethod(q, "GetFieldValue", {Str("PATH")}), "No current row.", "GETFIELDVALUE");
}

TEST_F(DbisamQuery, NoFolderIsAtItsEndAtOnceAndOtherStatementsAreRefused) {
    Connect(8, "");
    TZNAO& q = DefineQuery(db, "SHOW TABLES");
    ASSERT_TRUE(CallMethod(q, "Open", {}).Succeeded());
    EXPECT_EQ(GetProp(q, "Eof").value, B(true));
    CallProcedure(q, "Close", {});
    ASSERT_TRUE(PutProp(q, "SQL", Str("SELECT * FROM parts")).Succeeded());
    ExpectScriptError(CallMethod(q, "Open", {}),
                      "Only SHOW TABLES, SHOW TABLE INFO FROM, SHOW COLUMNS FROM and SHOW INDEX FROM are understood.",
                      "OPEN");
}

TEST_F(DbisamQuery, RemoteTablesHaveNoPath) {
    engine.remoteTables = {"parts", "orders"};
    Connect(9, "Host=srv,Database=sales");
    EXPECT_EQ(engine.settings.host, "srv");
    EXPECT_EQ(engine.settings.database, "sales");
    EXPECT_EQ(Walk(DefineQuery(db, "SHOW TABLES"), {"PATH", "TABLE_NAME"}),
              (RowValues{{Str(""), Str("parts")}, {Str(""), Str("orders")}}));
}

TEST_F(DbisamQuery, ColumnsInfoAndIndexesOfATable) {
    FakeDbisamTable& t = engine.tables["parts"];
    t.info = {512, "Parts on hand", 2, 1, ""};
    t.fields = {{1, "ID", 5, 4, true, "", "1", "", 0, "key"}, {2, "Name", 1, 40, false, "'?'", "", "", 1, ""}};
    t.indexes = {{"", "ID;Name", true, true, false, false, 0},
                 {"ByName", "Name", false, true, true, true, 2},
                 {"ByBoth", "Name;ID", false, true, false, false, 0},
                 {"Plain", "ID", false, false, false, false, 1}};
    t.fullText = {"Name", {"a", "the"}, " \t", "ab"};
    Connect(8, "");

    EXPECT_EQ(Walk(DefineQuery(db, "show table info from parts"),
                   {"B_B_SIZE", "DESCRIPTION", "U_MIN_VERS", "U_MAJ_VERS", "PASSWORD"}),
              (RowValues{{I4(512), Str("Parts on hand"), I4(2), I4(1), Str("")}}));
    EXPECT_EQ(Walk(DefineQuery(db, "SHOW COLUMNS FROM parts"),
                   {"ORD", "NAME", "DATA_TYPE", "LENGTH", "NOT_NULL", "DEFAULT", "MIN_VALUE", "CHAR_CASE"}),
              (RowValues{{I4(1), Str("ID"), I4(5), I4(4), B(true), Str(""), Str("1"), I4(0)},
                         {I4(2), Str("Name"), I4(1), I4(40), B(false), Str("'?'"), Str(""), I4(1)}}));
    EXPECT_EQ(Walk(DefineQuery(db, "SHOW INDEX FROM parts"),
                   {"ORD", "NAME", "COLUMN_NAME", "TYPE", "DESC", "CASE_SENSITIVE", "COUNT", "UNIQUE", "FULL_TEXT",
                    "TI_STOP_WORDS", "TI_SPACE_CHARS", "TI_INCL_CHARS"}),
              (RowValues{{I4(0), Str(""), Str("ID"), Str("P"), B(false), B(true), I4(2), B(true), B(false), Str(""),
                          Str(""), Str("")},
                         {I4(1), Str(""), Str("Name"), Str("P"), B(false), B(true), I4(2), B(true), B(false), Str(""),
                          Str(""), Str("")},
                         {I4(0), Str("ByName"), Str("Name"), Str("U"), B(true), B(false), I4(1), B(true), B(false),
                          Str(""), Str(""), Str("")},
                         {I4(0), Str("ByBoth"), Str("Name"), Str("I"), B(false), B(true), I4(2), B(true), B(false),
                          Str(""), Str(""), Str("")},
                         {I4(1), Str("ByBoth"), Str("ID"), Str("I"), B(false), B(true), I4(2), B(true), B(false),
                          Str(""), Str(""), Str("")},
                         {I4(0), Str("Plain"), Str("ID"), Str("I"), B(false), B(true), I4(1), B(false), B(false),
                          Str(""), Str(""), Str("")},
                         {I4(0), Str("Full_Text_Index"), Str("Name"), Str(""), B(false), B(false), I4(1), B(false),
                          B(true), Str("a the "), Str("#32+#9"), Str("\"ab\"")}}));
}

TEST_F(DbisamQuery, TablePasswordIsAskedAtMostThreeTimes) {
    engine.tables["secret"].password = "right";
    engine.tables["secret"].fields = {{1, "ID", 5, 4, true, "", "", "", 0, ""}};
    Connect(8, "");

    // Cancel on the first prompt: no more questions, and the engine's refusal reaches the script.
    login.answers = {std::nullopt};
    TZNAO& cancelled = DefineQuery(db, "SHOW COLUMNS FROM secret");
    const DispResult refused = CallMethod(cancelled, "Open", {});
    EXPECT_EQ(refused.excepInfo.description, "Invalid password for secret");
    EXPECT_EQ(login.asked, (std::vector<std::string>{"secret"}));
    EXPECT_TRUE(prompt.shown.empty());

    // Three wrong passwords: three boxes and no fourth prompt.
    login.asked.clear();
    login.answers = {"a", "b", "c", "right"};
    TZNAO& wrong = DefineQuery(db, "SHOW COLUMNS FROM secret");
    EXPECT_FALSE(CallMethod(wrong, "Open", {}).Succeeded());
    EXPECT_EQ(login.asked.size(), 3u);
    ASSERT_EQ(prompt.shown.size(), 3u);
    for (const auto& shown : prompt.shown) {
        EXPECT_EQ(shown.text, "Invalid password !");
        EXPECT_EQ(shown.buttons, PromptButtons::Cancel);
    }
    EXPECT_TRUE(engine.passwords.empty());  // wrong ones are taken back

    // The right one on the second try opens the table and is kept as good.
    prompt.shown.clear();
    login.asked.clear();
    login.answers = {"x", "right"};
    TZNAO& good = DefineQuery(db, "SHOW COLUMNS FROM secret");
    EXPECT_EQ(Walk(good, {"NAME"}), (RowValues{{Str("ID")}}));
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(engine.passwords, (std::set<std::string>{"right"}));
    ASSERT_TRUE(CallProcedure(db, "Disconnect", {}).Succeeded());
    EXPECT_TRUE(engine.passwords.empty());  // a local session forgets them
}

}  // namespace
}  // namespace zentaro::testing
