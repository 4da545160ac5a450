#include <gtest/gtest.h>

#include <string>

#include "generator/engine/Tgenerator.h"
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

}  // namespace
}  // namespace zentaro::testing
