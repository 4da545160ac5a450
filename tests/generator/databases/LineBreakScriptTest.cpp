#include <gtest/gtest.h>

#include <string>

#include "generator/databases/support/CreateScript.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTrigger.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {
namespace {

// CR, LF and CR LF inside a value: the script holds them as the model does, neither made CR LF nor
// indented, while the script's own lines keep ending in CR LF.
TEST(LineBreakScript, AValuesOwnLineBreaksReachTheScriptAsTheyAre) {
    struct Case {
        int32_t database;
        const char* name;
        bool comments;
        // The comments of the column and of the table (two lines): Firebird's isql takes a CR in a
        // literal for a line end, its CR LF is written as LF; MariaDB's client drops a CR that ends a
        // line, a CR is written as its escape.
        const char* column = "'one\rtwo\nthree\r\nfour'";
        const char* lines = "'first\rline\r\nsecond\nline'";
        const char* customer = "'The customer''s account.\r\nKept for ten years.'";
    };
    const Case cases[] = {{500, "PostgreSQL", true},
                          {410, "MariaDB", true, "'one\\rtwo\nthree\\r\nfour'", "'first\\rline\\r\nsecond\nline'",
                           "'The customer''s account.\\r\nKept for ten years.'"},
                          {4000, "SQLite", false},
                          {520, "Firebird", true, "'one\rtwo\nthree\nfour'", "'first\rline\nsecond\nline'",
                           "'The customer''s account.\nKept for ten years.'"}};
    const std::string defaultValue = "'a\rb\nc\r\nd'";
    const std::string checkLiteral = "'x\ry\n\nz'";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedProject p(c.database);
        BuildOrderModel(p);
        TEntita& order = *p.model.Entities.FindByName("customer_order");
        TAtribut* number = nullptr;
        for (TAtribut* a : p.model.Attributes.Items()) {
            number = a->ENTITYID == order.ID && a->NAME == "order_no" ? a : number;
        }
        ASSERT_NE(number, nullptr);
        number->DEFAULT = CompactText(defaultValue);
        number->CHECK = CompactText("order_no <> " + checkLiteral);
        number->DESCRIPTION = CompactText("one\rtwo\nthree\r\nfour");
        order.DESCRIPTION = {"first\rline", "second\nline"};
        const std::string script = GenerateCreateScript(p.model).text;
        EXPECT_NE(script.find(defaultValue), std::string::npos) << script;
        EXPECT_NE(script.find(checkLiteral), std::string::npos) << script;
        if (c.comments) {
            EXPECT_NE(script.find(c.column), std::string::npos) << script;
            EXPECT_NE(script.find(c.lines), std::string::npos) << script;
            EXPECT_NE(script.find(c.customer), std::string::npos) << script;
        }
        // Outside the values every line ends in CR LF.
        std::string rest = script;
        for (const std::string& value :
             {defaultValue, checkLiteral, std::string(c.column), std::string(c.lines), std::string(c.customer)}) {
            for (size_t at = rest.find(value); at != std::string::npos; at = rest.find(value)) {
                rest.replace(at, value.size(), "''");
            }
        }
        for (size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '\r') {
                ASSERT_TRUE(i + 1 < rest.size() && rest[i + 1] == '\n') << rest.substr(i > 80 ? i - 80 : 0, 160);
            } else if (rest[i] == '\n') {
                ASSERT_TRUE(i > 0 && rest[i - 1] == '\r') << rest.substr(i > 80 ? i - 80 : 0, 160);
            }
        }
    }
}

// A lone CR or LF inside a line of a view's or a trigger's text (as read from a database) is the
// text's own even outside a literal: the script keeps it, and the marks that held it are gone.
TEST(LineBreakScript, ALoneLineBreakInACodeObjectsLineIsItsOwn) {
    for (const int32_t database : {500, 4000}) {
        SCOPED_TRACE(database);
        ShippedProject p(database);
        BuildOrderModel(p);
        TTrigger& view = p.build.Trigger(*p.model.Entities.FindByName("customer"), "v_lines", "");
        view.TYPE = TTrigger::kView;
        view.ENTITYID = 0;
        view.SOURCE = {"CREATE VIEW v_lines AS SELECT 1 AS a,\r2 AS b,\n3 AS c", "FROM customer;"};
        TTrigger& trigger = p.build.Trigger(*p.model.Entities.FindByName("customer"), "t_lines", "");
        trigger.SOURCE = {"CREATE TRIGGER t_lines BEFORE INSERT ON customer\rFOR EACH ROW", "EXECUTE FUNCTION f();"};
        const std::string script = GenerateCreateScript(p.model).text;
        EXPECT_NE(script.find("SELECT 1 AS a,\r2 AS b,\n3 AS c\r\n"), std::string::npos) << script;
        EXPECT_NE(script.find("ON customer\rFOR EACH ROW\r\n"), std::string::npos) << script;
        EXPECT_EQ(script.find('\x1F'), std::string::npos);
    }
}

// A code text that a script macro of the template takes (SQLite's triggers: terminated by a script)
// reaches the script without marks: a lone break at its end is trimmed as any blank, one inside
// comes back held.
TEST(LineBreakScript, AScriptMacroTakesACodeTextWithoutMarks) {
    ShippedProject p(4000);
    BuildOrderModel(p);
    TTrigger& trigger = p.build.Trigger(*p.model.Entities.FindByName("customer"), "t_lines", "");
    trigger.SOURCE = {"CREATE TRIGGER t_lines AFTER INSERT ON customer\rBEGIN SELECT 1; END\r"};
    const std::string script = GenerateCreateScript(p.model).text;
    EXPECT_NE(script.find("ON customer\rBEGIN SELECT 1; END;\r\n"), std::string::npos) << script;
    EXPECT_EQ(script.find('\x1F'), std::string::npos);
}

}  // namespace
}  // namespace zentaro::testing
