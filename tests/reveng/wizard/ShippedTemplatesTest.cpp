/*
 * Loads the shipped definitions into a fake global and runs template scripts in a real script
 * engine. One test checks the syntax of each template in the category, and the others call
 * functions of RevEngHelpers by name. ParseCreateTable leaves what it found in the engine, so
 * CheckName, ConstraintName and the other queries must go to the same engine after it.
 */
#include <gtest/gtest.h>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TTemplate.h"
#include "project/definitions/DefinitionStore.h"
#include "scripting/host/HostFixture.h"
#include "support/project/FakeGlobal.h"

// The shipped reverse-engineering templates without a database: they compile, and the helpers
// they share read SQL texts right.
namespace zentaro::testing {
namespace {

struct ShippedFixture : HostFixture {
    ShippedFixture() { global.LoadShippedDefinitions(); }

    // Throws on an unknown name, so that a renamed template fails its test with that name instead
    // of through a null pointer.
    TTemplate& Template(const std::string& name) {
        for (TTemplate* t : global.Definitions().TypeSets.SystemTemplates.Items()) {
            if (t->NAME == name) {
                return *t;
            }
        }
        throw std::runtime_error("no template " + name);
    }

    // An engine that has run the helpers' text.
    std::unique_ptr<TScriptEngine> Helpers() {
        auto engine = Engine();
        EXPECT_TRUE(engine->ParseScriptText(JoinLines(Template("RevEngHelpers").VALUE)));
        return engine;
    }

    // Returns each result as text so that one comparison serves all helpers: a string as it is,
    // and any other type through AsInt, which makes a count of three "3". A failed call is
    // recorded as a test failure and does not stop the test.
    static std::string Call(TScriptEngine& engine, const std::string& function, std::vector<Variant> args) {
        Variant result;
        EXPECT_EQ(engine.CallMethod(function, args, result), DispStatus::Ok) << function;
        return result.Type() == VariantType::BStr ? result.AsString() : std::to_string(result.AsInt());
    }

    FakeGlobal global;
};

TEST(ShippedTemplates, EveryReverseEngineeringTemplateCompiles) {
    ShippedFixture f;
    std::vector<std::string> names;
    for (TTemplate* t : f.global.Definitions().TypeSets.SystemTemplates.Items()) {
        if (t->CATEGORY == 6) {
            // The star marks a main script, so the list below pins the role of each template along
            // with its name.
            names.push_back(t->NAME + (t->MAINSCRIPT ? "*" : ""));
            auto engine = f.Engine();
            EXPECT_TRUE(engine->CheckSyntax(cp1250::ToUtf8(JoinLines(t->VALUE)))) << t->NAME;
        }
    }
    // The exact list also keeps the loop from passing because it found nothing; adding, dropping
    // or reordering a template of this category means changing it.
    EXPECT_EQ(names, (std::vector<std::string>{"RevEngHelpers", "PostgreSQL*", "SQLite*", "SqliteSql", "MariaDbSql",
                                               "MariaDB*", "Firebird*", "FirebirdSql"}));
}

TEST(ShippedTemplates, CheckTextsLoseTheKeywordAndTheOuterParentheses) {
    ShippedFixture f;
    auto h = f.Helpers();
    // Parentheses go only while the first one closes at the very end. The second text loses two
    // pairs and stops at "(a > 0) AND (b > 0)", whose first parenthesis closes after the 0. A
    // parenthesis inside a string or a quoted name does not count, and NOT VALID after the closing
    // one is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"CHECK ((VALUE >= 0))", "VALUE >= 0"},
        {"CHECK (((a > 0) AND (b > 0)))", "(a > 0) AND (b > 0)"},
        {"(a > 0) AND (b > 0)", "(a > 0) AND (b > 0)"},
        {"CHECK (x <> ')') NOT VALID", "x <> ')'"},
        {"check(\"a)\" > 0)", "\"a)\" > 0"},
    };
    for (const auto& [text, body] : cases) {
        EXPECT_EQ(f.Call(*h, "CheckBody", {Variant::FromString(text)}), body) << text;
    }
}

TEST(ShippedTemplates, TheCreateTextReaderSkipsStringsQuotedNamesAndComments) {
    ShippedFixture f;
    auto h = f.Helpers();
    // Each line sets a trap: a parenthesis in the table's name, CHECK inside both kinds of comment
    // and inside a string, a comma within a column name, and a name in brackets.
    const std::string sql =
        "CREATE TABLE \"t(\" (\n"
        "  id INTEGER PRIMARY KEY AUTOINCREMENT, -- CHECK (no) )\n"
        "  \"a,b\" TEXT CONSTRAINT ab_ck CHECK (\"a,b\" <> ')' ) REFERENCES p (x),\n"
        "  [c] INT CHECK (c > 0) /* CHECK (no), */,\n"
        "  CONSTRAINT two_uq UNIQUE (\"a,b\", [c]),\n"
        "  CONSTRAINT fk FOREIGN KEY (c, id) REFERENCES q (m, n),\n"
        "  CHECK (c < 10 OR \"a,b\" = 'CHECK (')\n"
        ")";
    // The count covers two column checks and one table check; those in the comments and the string
    // are not among them.
    EXPECT_EQ(f.Call(*h, "ParseCreateTable", {Variant::FromString(sql)}), "3");
    std::vector<std::string> checks;
    for (int i = 0; i < 3; ++i) {
        const Variant index = Variant::FromI4(i);
        checks.push_back(f.Call(*h, "CheckName", {index}) + "|" + f.Call(*h, "CheckColumn", {index}) + "|" +
                         f.Call(*h, "CheckText", {index}));
    }
    // Each entry reads name|column|text. An unnamed check has an empty name, and a check of the
    // table has an empty column.
    EXPECT_EQ(checks,
              (std::vector<std::string>{"ab_ck|a,b|\"a,b\" <> ')'", "|c|c > 0", "||c < 10 OR \"a,b\" = 'CHECK ('"}));
    EXPECT_EQ(f.Call(*h, "AutoIncrementColumn", {}), "id");
    // The columns are joined with commas, so "a,b,C" means the column "a,b" followed by c, matched
    // without regard to case. Their order does count: "c,id" finds fk and "id,c" finds nothing.
    EXPECT_EQ(f.Call(*h, "ConstraintName", {Variant::FromString("u"), Variant::FromString("a,b,C")}), "two_uq");
    EXPECT_EQ(f.Call(*h, "ConstraintName", {Variant::FromString("f"), Variant::FromString("c,id")}), "fk");
    EXPECT_EQ(f.Call(*h, "ConstraintName", {Variant::FromString("f"), Variant::FromString("id,c")}), "");

    // The parenthesis in the quoted name must not end the expression, and the filter must start at
    // the first WHERE and keep the quoted one.
    const std::string index = "CREATE INDEX ix ON t (lower(\"a)\"), id DESC) WHERE (x > 0) AND y = 'WHERE'";
    EXPECT_EQ(f.Call(*h, "IndexExpression", {Variant::FromString(index)}), "lower(\"a)\"), id DESC");
    EXPECT_EQ(f.Call(*h, "IndexFilter", {Variant::FromString(index)}), "(x > 0) AND y = 'WHERE'");
}

}  // namespace
}  // namespace zentaro::testing
