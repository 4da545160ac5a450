/*
 * Checks which template a name leads to when several levels hold one, and what happens when the
 * search or the expansion fails. Each test fills a GeneratorFixture with templates and compares
 * the text that Expand returns, where a failure appears as "error " and its message. The generator
 * keeps track of the template being expanded: INHERITED starts from it, error messages list it,
 * and it has to be restored however the expansion ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "GeneratorFixture.h"

namespace zentaro::testing {
namespace {

// A template of that name at every level up to top, each saying its level.
TEST(NamedTemplate, TheMostSpecificLevelWins) {
    // Each turn needs a fresh fixture, because templates left from the turn before, which reached
    // one level higher, would win again.
    for (int top = TTemplate::kEntity; top >= TTemplate::kSystem; --top) {
        GeneratorFixture f;
        TEntita& table = f.p.build.Entity("ORDERS");
        f.generator.Context().table.Set(&table);
        for (int level = TTemplate::kSystem; level <= top; ++level) {
            // Entity templates share the model's list with the model templates, so only the level
            // and the owner's ID tell them apart.
            f.AddTemplate(level, "T", "level " + std::to_string(level), level == TTemplate::kEntity ? table.ID : 0);
        }
        EXPECT_EQ(f.Expand("T"), "level " + std::to_string(top) + "\r");
        EXPECT_EQ(f.generator.CurrentTemplateName(), "") << "put back after the expansion";
    }
}

TEST(NamedTemplate, EntityTemplatesBelongToTheCurrentTable) {
    GeneratorFixture f;
    TEntita& orders = f.p.build.Entity("ORDERS");
    TEntita& items = f.p.build.Entity("ITEMS");
    f.AddTemplate(TTemplate::kEntity, "T", "orders", orders.ID);
    f.AddTemplate(TTemplate::kModel, "T", "model");
    f.generator.Context().table.Set(&items);
    EXPECT_EQ(f.Expand("T"), "model\r");
    f.generator.Context().table.Set(&orders);
    EXPECT_EQ(f.Expand("T"), "orders\r");
}

TEST(NamedTemplate, InheritedSearchesExactlyOneLevelDown) {
    GeneratorFixture f;
    // The level below the model has no T yet, so the search fails there even though the database
    // level further down has one.
    f.AddTemplate(TTemplate::kModel, "T", "model(%TEMPLATE(INHERITED)%)");
    f.AddTemplate(TTemplate::kDatabase, "T", "database");
    EXPECT_EQ(
        f.Expand("T"),
        "error Template T doesn't exist\rTemplate: User-defined database templates.T\rTemplate: Model templates.T");

    // With the gap filled, each INHERITED moves down one level. Every expanded line brings its own
    // "\r", hence one inside each bracket.
    f.AddTemplate(TTemplate::kUserDatabase, "T", "user(%TEMPLATE(INHERITED)%)");
    EXPECT_EQ(f.Expand("T"), "model(user(database\r)\r)\r");
}

TEST(NamedTemplate, InheritedAfterANestedCallSearchesBelowItsOwnTemplate) {
    GeneratorFixture f;
    // The call of X enters the database level and must leave it again, or INHERITED would start
    // below that level and miss "user T".
    f.AddTemplate(TTemplate::kModel, "T", "@TEMPLATE(X)\n@TEMPLATE(INHERITED)");
    f.AddTemplate(TTemplate::kUserDatabase, "T", "user T");
    f.AddTemplate(TTemplate::kDatabase, "X", "X");
    EXPECT_EQ(f.Expand("T"), "X\r\ruser T\r\r");
}

TEST(NamedTemplate, InheritedBelowTheSystemTemplatesOrOutsideAnyTemplateIsMissing) {
    GeneratorFixture f;
    f.AddTemplate(TTemplate::kSystem, "S", "@TEMPLATE(INHERITED)");
    EXPECT_EQ(f.Expand("S"), "error Template S doesn't exist\rTemplate: Error.S\rTemplate: System templates.S");
    EXPECT_EQ(f.Expand("inherited"), "error Template inherited doesn't exist\rTemplate: Error.inherited");
}

TEST(NamedTemplate, AFailureNamesTheTemplatesItPassedInnermostFirst) {
    GeneratorFixture f;
    // The text already produced, "start" and "ok", is lost: only the message comes back.
    f.AddTemplate(TTemplate::kDatabase, "CREATEDATABASE", "start\n@TEMPLATE(TABLE)");
    f.AddTemplate(TTemplate::kModel, "TABLE", "ok\n%NOSUCH%");
    EXPECT_EQ(f.Expand("CREATEDATABASE"),
              "error Variable \"NOSUCH\" not found\rTemplate: Model templates.TABLE\r"
              "Template: Database templates.CREATEDATABASE");
    EXPECT_EQ(f.Expand("NOPE"), "error Template NOPE doesn't exist\rTemplate: Error.NOPE");
    EXPECT_EQ(f.generator.CurrentTemplateName(), "");
}

struct RecursionCase {
    const char* name;
    const char* a;
    const char* b;
};

class Recursion : public ::testing::TestWithParam<RecursionCase> {};

TEST_P(Recursion, EndsWithTheNestingErrorNotACrash) {
    GeneratorFixture f;
    f.AddTemplate(TTemplate::kModel, "A", GetParam().a);
    f.AddTemplate(TTemplate::kModel, "B", GetParam().b);
    const std::string out = f.Expand("A");
    // The message goes on with the templates passed on the way, so only its beginning is compared
    // and a failure prints just 200 characters.
    EXPECT_EQ(out.rfind("error Templates are nested too deeply: ", 0), 0u) << out.substr(0, 200);
    EXPECT_NE(out.find("\rTemplate: Model templates.A"), std::string::npos);
    EXPECT_EQ(f.generator.CurrentTemplateName(), "");
}

INSTANTIATE_TEST_SUITE_P(Templates, Recursion,
                         ::testing::Values(RecursionCase{"Self", "x@TEMPLATE(A)", ""},
                                           RecursionCase{"Mutual", "@TEMPLATE(B)", "@TEMPLATE(A)"},
                                           RecursionCase{"ThroughALiteral", "%'@TEMPLATE(A)'%", ""},
                                           RecursionCase{"ThroughACondition", "{TEMPLATE(B) = ''}", "@TEMPLATE(A)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Recursion, NestedEvaluationsAreBoundedToo) {
    GeneratorFixture f;
    // Evaluating the variable's own name asks for the same variable again, so the nesting grows
    // without another template being entered and T1 is the only one listed.
    f.generator.extraVariable = [&f](const std::string& name, TZasobnik& stack) {
        stack.PushString(f.generator.EvaluateToText(name));
        return true;
    };
    EXPECT_EQ(f.ExpandText("%DEEP%"), "error Templates are nested too deeply: T1\rTemplate: Model templates.T1");
}

}  // namespace
}  // namespace zentaro::testing
