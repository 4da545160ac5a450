#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "generator/calc/CalcFunctionTable.h"
#include "generator/engine/GeneratorFunctions.h"
#include "generator/engine/Tgenerator.h"
#include "model/common/CalcError.h"
#include "support/SourceFolder.h"
#include "support/generator/FakeGeneratorHost.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

struct ReplaceCase {
    std::string expression;
    std::string text;
};

class Replace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(Replace, GivesTheText) {
    TestProject p;
    FakeGeneratorHost host;
    Tgenerator generator(p.model, host);
    EXPECT_EQ(generator.EvaluateToText(GetParam().expression), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Replace,
    ::testing::Values(
        // Apostrophes doubled for an SQL literal, every one of them.
        ReplaceCase{"REPLACE('it' + TR + 's Bob' + TR + 's', TR, TR + TR)", "it''s Bob''s"},
        ReplaceCase{"REPLACE('aaa', 'a', 'aa')", "aaaaaa"},       // the replacement is not searched again
        ReplaceCase{"REPLACE('Abc abc', 'abc', 'x')", "Abc x"},   // case counts
        ReplaceCase{"REPLACE('abc', '', 'x')", "abc"},            // nothing to look for
        ReplaceCase{"REPLACE('a, b, c', ', ', ',')", "a,b,c"},    // a comma inside a literal argument
        ReplaceCase{"LOWER(REPLACE('A-B', '-', '_'))", "a_b"}));  // a value for further functions

TEST(ReplaceInTemplate, WorksInsideAMacroArgumentForEachItem) {
    TestProject p;
    TEntita& e = p.build.Entity("Note");
    p.build.Attribute(e, "It's").COLNAME = "it's";
    p.build.Attribute(e, "Plain").COLNAME = "plain";
    p.build.Template("t", "@FORCOL('', '', REPLACE(COLNAME, TR, TR + TR), ',', '')");
    FakeGeneratorHost host;
    Tgenerator generator(p.model, host);
    generator.Container().Add(e);
    EXPECT_EQ(generator.EvaluateToText("FORTABLE('', '', TEMPLATE(t), '', '')"), "it''s,plain\r");
}

// Names and texts written for the model's database, in a template's loops as in user templates.
TEST(SqlNamesInTemplate, WriteEachItemsNameAndTextForTheDatabase) {
    TestProject p;
    p.definition.UserVariables().SetString("SqlDialect", "PostgreSQL");
    TEntita& e = p.build.Entity("Order Items");
    e.TABLENAME = "Order Items";
    for (const char* name : {"it's", "plain", "order", "Mixed"}) {
        p.build.Attribute(e, name).COLNAME = name;
    }
    p.build.Template("t",
                     "@FORCOL('', '', SQLNAME(COLNAME) + ' ' + SQLSTOREDNAME(COLNAME) + ' ' + SQLTEXT(COLNAME), "
                     "CR, '')");
    FakeGeneratorHost host;
    Tgenerator generator(p.model, host);
    generator.Container().Add(e);
    EXPECT_EQ(generator.EvaluateToText("FORTABLE('', '', 'CREATE TABLE ' + SQLNAME(TABLENAME) + CR + TEMPLATE(t), "
                                       "'', '')"),
              "CREATE TABLE \"Order Items\"\r\"it's\" it's 'it''s'\rplain plain 'plain'\r\"order\" order "
              "'order'\rMixed mixed 'Mixed'\r");
}

// A database without delimited names stops the generation at the first name it cannot take, naming
// the object, the name and the template.
TEST(SqlNamesInTemplate, ANameTheDatabaseCannotTakeStopsTheGenerationNamingItsObject) {
    TestProject p;
    TEntita& e = p.build.Entity("Orders");
    p.build.Attribute(e, "Unit Price").COLNAME = "Unit Price";
    p.build.Template("t", "CREATE TABLE %SQLNAME(TABLENAME)% (\n@FORCOL('', '', SQLNAME(COLNAME), ',', '')\n);");
    FakeGeneratorHost host;
    Tgenerator generator(p.model, host);
    generator.Container().Add(e);
    try {
        generator.EvaluateToText("FORTABLE('', '', TEMPLATE(t), '', '')");
        ADD_FAILURE() << "generated";
    } catch (const ECalcError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("In column Unit Price of table Orders: The name \"Unit Price\" cannot be written for "
                                "Test SQL",
                                0),
                  0u)
            << message;
        EXPECT_NE(message.find("Template: "), std::string::npos) << message;
    }
}

// The model's SQL texts get the names their placeholders stand for as SQL writes them; the
// constraint names made of the same placeholders keep the names as they stand.
TEST(SqlNamesInTemplate, PlaceholdersInTheModelsSqlTextsBecomeWrittenNames) {
    TestProject p;
    p.definition.UserVariables().SetString("SqlDialect", "PostgreSQL");
    TEntita& e = p.build.Entity("Order Items");
    e.TABLENAME = "Order Items";
    e.STORAGE = {"-- %tablename% / %entname%"};
    TAtribut& a = p.build.Attribute(e, "Unit Price");
    a.COLNAME = "Unit Price";
    a.CHECK = "%colname% > 0 AND %tablename% IS NOT NULL";
    a.CHECKCONSTRAINT = "ck_%colname%";
    a.DEFAULT = "'%colname%'";
    TIndex& index = p.build.Index(e, "ix one", {&a});
    index.STORAGE = {"ON %tablename% (%indexname%)"};
    p.build.Trigger(e, "trg it's", "CREATE TRIGGER %TRIGGERNAME% ON %tablename%");
    p.build.Template("cols",
                     "@FORCOL('', '', CHECK + '|' + EVALCHECK + '|' + CONSTRAINT + '|' + DEFAULTVALUE, '', '')");
    FakeGeneratorHost host;
    Tgenerator generator(p.model, host);
    generator.Container().Add(e);
    EXPECT_EQ(
        generator.EvaluateToText(
            "FORTABLE('', '', TEMPLATE(cols) + TABLESTORAGE + '|' + FORINDEX('', '', INDEXSTORAGE, '', '') + "
            "'|' + FORTABLETRIGGER('', '', TRIGGER, '', ''), '', '')"),
        "\"Unit Price\" > 0 AND \"Order Items\" IS NOT NULL|\"Unit Price\" > 0 AND \"Order Items\" IS NOT NULL|"
        "ck_Unit_Price|'\"Unit Price\"'\r-- \"Order Items\" / Order Items\r\n|ON \"Order Items\" (\"ix one\")\r\n|"
        "CREATE TRIGGER \"trg it's\" ON \"Order Items\"\r\n");
}

// A check, a default or an expression that ends in a line comment ends its line: what the template
// writes after it stays outside the comment, whether the template reads the value or SQLCLAUSE.
TEST(SqlNamesInTemplate, TextsEndingInALineCommentEndTheirLine) {
    TestProject p;
    p.definition.UserVariables().SetString("SqlDialect", "PostgreSQL");
    TEntita& e = p.build.Entity("t");
    TAtribut& a = p.build.Attribute(e, "v");
    a.CHECK = "v > 0 -- positive";
    a.DEFAULT = "1 -- one";
    a.DEF = "  COLLATE \"C\" -- the C order  ";
    TAtribut& b = p.build.Attribute(e, "w");
    b.CHECK = "w > '--' /* -- */";
    b.DEFAULT = "2 -- two\n";
    TIndex& index = p.build.Index(e, "ix", {&a});
    index.EXPRESSION = "lower(v) -- folded";
    index.FILTER = "v > 0 -- some";
    FakeGeneratorHost host;
    Tgenerator generator(p.model, host);
    generator.Container().Add(e);
    EXPECT_EQ(generator.EvaluateToText("FORTABLE('', '', FORCOL('', '', 'CHECK (' + EVALCHECK + ') DEFAULT ' + "
                                       "DEFAULTVALUE + ' ' + SQLCLAUSE(DEF) + ',', '', ''), '', '')"),
              "CHECK (v > 0 -- positive\n) DEFAULT 1 -- one\n COLLATE \"C\" -- the C order\n,"
              "CHECK (w > '--' /* -- */) DEFAULT 2 -- two\n ,");
    EXPECT_EQ(
        generator.EvaluateToText(
            "FORTABLE('', '', FORINDEX('', '', '(' + INDEXEXPR + ') WHERE ' + INDEXFILTER + ';', '', ''), '', '')"),
        "(lower(v) -- folded\n) WHERE v > 0 -- some\n;");
}

// Tables, views and procedures may name their schema first: templates write such names part by part,
// and so do the placeholders in the model's SQL texts; the schema alone is there for names that go
// into it (an index's).
TEST(SqlNamesInTemplate, NamesOfObjectsInASchemaAreWrittenPartByPart) {
    TestProject p;
    p.definition.UserVariables().SetString("SqlDialect", "PostgreSQL");
    TEntita& e = p.build.Entity("sales.Order Items");
    e.TABLENAME = "sales.Order Items";
    e.USERTRIGGER = {"ALTER TABLE %tablename% ADD CHECK (true);"};
    TAtribut& a = p.build.Attribute(e, "qty");
    a.CHECK = "%colname% > 0 AND %tablename%.qty IS NOT NULL";
    p.build.Index(e, "ix", {&a});
    p.build.Trigger(e, "t", "CREATE TRIGGER t BEFORE INSERT ON %tablename%");
    TTrigger& view = p.build.Trigger(e, "\"Sales\".v", "CREATE VIEW %VIEWNAME% AS SELECT 1;");
    view.TYPE = TTrigger::kView;
    view.ENTITYID = 0;
    FakeGeneratorHost host;
    Tgenerator generator(p.model, host);
    generator.Container().Add(e);
    EXPECT_EQ(
        generator.EvaluateToText(
            "FORTABLE('', '', SQLQUALIFIEDNAME(TABLENAME) + '|' + USERTRIGGER + '|' + FORCOL('', '', "
            "EVALCHECK, '', '') + '|' + FORINDEX('', '', SQLNAME(SQLOWNER(TABLENAME)) + '.' + "
            "SQLNAME(INDEXNAME), '', '') + '|' + FORTABLETRIGGER('', '', TRIGGER, '', ''), '', '')"),
        "sales.\"Order Items\"|ALTER TABLE sales.\"Order Items\" ADD CHECK (true);\r\n|qty > 0 AND "
        "sales.\"Order Items\".qty IS NOT NULL|sales.ix|CREATE TRIGGER t BEFORE INSERT ON sales.\"Order Items\"\r\n");
    EXPECT_EQ(generator.EvaluateToText("FORVIEW('', '', VIEW + SQLOWNER(VIEWNAME), '', '')"),
              "CREATE VIEW \"Sales\".v AS SELECT 1;\r\n\"Sales\"");
}

// Templates are written against the shipped help: a function the generator adds to the built-in ones
// has its line on the help page of the program's additions (names count by their first characters,
// as the calculator counts them).
TEST(GeneratorFunctionsHelp, EveryFunctionAddedToTheBuiltinsIsOnTheHelpPage) {
    std::ifstream in(SourceFolder() / "data" / "help" / "scriptadditions.html", std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> named;
    static const std::regex kCall(R"(<dt><code>([A-Z][A-Z0-9]*)\()");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), kCall); it != std::sregex_iterator(); ++it) {
        named.insert((*it)[1].str().substr(0, CalcFunctionTable::kCalcNameLength));
    }
    const std::vector<CalcFunction>& functions = GeneratorFunctions().Entries();
    const size_t builtins = CalcFunctionTable::Builtin().Entries().size();
    ASSERT_GT(functions.size(), builtins);
    for (size_t i = builtins; i < functions.size(); ++i) {
        EXPECT_EQ(named.count(functions[i].name), 1u) << functions[i].name << " has no line on the help page";
    }
}

}  // namespace
}  // namespace zentaro::testing
