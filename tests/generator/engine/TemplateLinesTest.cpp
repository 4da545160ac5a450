#include <gtest/gtest.h>

#include <string>

#include "GeneratorFixture.h"

namespace zentaro::testing {
namespace {

struct LinesCase {
    const char* name;
    const char* templateText;  // lines separated by "\n"
    const char* output;        // or "error " and the message without the context line
};

class TemplateText : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TemplateText, ExpandsToItsOutput) {
    GeneratorFixture f;
    f.generator.texts = {{"TABLENAME", "ORDERS"}, {"X", "1"}};
    f.generator.flags = {{"LTABLEGENER", false}, {"LON", true}};
    f.AddTemplate(TTemplate::kDatabase, "X3", "a\nb\nc");
    std::string out = f.ExpandText(GetParam().templateText);
    if (out.rfind("error ", 0) == 0) {
        out.erase(out.find('\r'));  // the context line is another test's business
    }
    EXPECT_EQ(out, GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TemplateText,
    ::testing::Values(
        LinesCase{"Expression", "CREATE TABLE %TABLENAME% (", "CREATE TABLE ORDERS (\r"},
        LinesCase{"ExpressionWithoutItsEnd", "CREATE TABLE %TABLENAME", "error Variable \"TABLENAME\" is missing %"},
        LinesCase{"EmptyExpression", "a %% b", "error Empty stack"},
        LinesCase{"OnlyTextValuesAreWritten", "[%1+1%][%TRUE%][%'x'%]", "[][][x]\r"},
        LinesCase{"EmptyLineStays", "a\n\nb", "a\r\rb\r"},
        LinesCase{"ConditionSwitchesFollowingLines", "{LTABLEGENER}x\none\ntwo\n{TRUE}\nthree", "three\r"},
        LinesCase{"ConditionOn", "{LON}\none\n{NOT LON}\ntwo\n{LON}\nthree", "one\rthree\r"},
        LinesCase{"ConditionsDoNotNest", "{FALSE}\n{TRUE}\nshown", "shown\r"},
        LinesCase{"BraceGroupInsideALine", "a {TRUE} b", "a  b\r"},
        LinesCase{"BraceGroupWritesNothing", "a{IFF(1, 2, 3)}b", "ab\r"},
        LinesCase{"MacroAtLineStart", "@TEMPLATE(X3)", "a\rb\rc\r\r"},
        LinesCase{"MacroIndentedToItsColumn", "  @TEMPLATE(X3)", "  a\r  b\r  c\r  \r"},
        LinesCase{"ExpressionFormIsNotIndented", "  %TEMPLATE(X3)%", "  a\rb\rc\r\r"},
        LinesCase{"AtBracketIsAnExpression", "x@(TABLENAME + '!')y", "xORDERS!y\r"},
        LinesCase{"ApostropheKeepsACommaInItsArgument", "@IFF(A, 'x,y', 'z')", "[A| 'x,y'| 'z']\r"},
        LinesCase{"DoubleQuotesDoNot", "@IFF(A, \"x,y\", \"z\")", "[A| \"x|y\"| \"z\"]\r"},
        LinesCase{"EmptyCallIsOneEmptyArgument", "@IFF()", "[]\r"},
        LinesCase{"CallThatDoesNotEnd", "@IFF(1, (2)", "error Uncomplete macro"},
        LinesCase{"LiteralsAreExpandedAsLines", "@MACRO2('<%TABLENAME%>')", "<ORDERS>\r"}),
    [](const auto& info) { return std::string(info.param.name); });

// Text that used to end a generation without a word, or to leak the condition marker.
INSTANTIATE_TEST_SUITE_P(
    Faults, TemplateText,
    ::testing::Values(
        LinesCase{"MailAddress", "ok\nmail me@example.com",
                  "error Macro name and \"(\" expected after \"@\" in line 2"},
        LinesCase{"TransactSqlVariable", "SET @count = 1", "error Macro name and \"(\" expected after \"@\" in line 1"},
        LinesCase{"DoubleAt", "SELECT @@ROWCOUNT", "error Macro name and \"(\" expected after \"@\" in line 1"},
        LinesCase{"BlankBeforeTheBracket", "@FORCOL ('', '', '', '', '')",
                  "error Macro name and \"(\" expected after \"@\" in line 1"},
        LinesCase{"AtTheEnd", "a@", "error Macro name and \"(\" expected after \"@\" in line 1"},
        LinesCase{"ConditionWithoutItsBrace", "a\nb\n{LON", "error Missing \"}\" in line 3"},
        LinesCase{"BraceGroupWithoutItsBrace", "a {LON", "error Missing \"}\" in line 1"},
        LinesCase{"LiteralThatIsAConditionLine", "[%'{TRUE}x' + 'y'%]", "[y]\r"},
        LinesCase{"LineMacroWithAConditionLine", "[@TEMPLATE2({FALSE})]", "[]\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateText, TheTruthRuleTakesBooleansAndTheTextsOneAndMinusOne) {
    const struct {
        const char* condition;
        bool shown;
    } cases[] = {{"TRUE", true},  {"'1'", true},     {"'-1'", true}, {"X", true},  {"1", false},
                 {"' 1'", false}, {"'true'", false}, {"''", false},  {"0", false}, {"NOT TRUE", false}};
    for (const auto& c : cases) {
        GeneratorFixture f;
        f.generator.texts = {{"X", "1"}};
        EXPECT_EQ(f.ExpandText(std::string("{") + c.condition + "}\nshown"), c.shown ? "shown\r" : "") << c.condition;
    }
}

TEST(TemplateText, IndentationCountsEveryColumn) {
    GeneratorFixture f;
    f.AddTemplate(TTemplate::kDatabase, "X", "a\nb");
    const std::string margin(300, ' ');
    EXPECT_EQ(f.ExpandText(margin + "@TEMPLATE(X)"), margin + "a\r" + margin + "b\r" + margin + "\r");
}

TEST(TemplateText, ExpressionsAreEvaluatedWhenTheirLineIsReached) {
    GeneratorFixture f;
    f.generator.texts = {{"V", "first"}};
    f.generator.extraVariable = [&f](const std::string& name, TZasobnik& stack) {
        if (name != "NEXT") {
            return false;
        }
        f.generator.texts["V"] = "second";
        stack.PushString("");
        return true;
    };
    EXPECT_EQ(f.ExpandText("%V%\n%NEXT%%V%\n{FALSE}\n%NEXT%"), "first\rsecond\r");
}

// Each text is scanned once and kept: a second run does what the first did, up to the same fault,
// and the fault's message does not carry what the first run's templates added to it.
TEST(TemplateText, ARepeatedTextRunsAndFailsAsTheFirstTime) {
    GeneratorFixture f;
    f.AddTemplate(TTemplate::kModel, "T", "%IFF(1, 2, 3) + 1..2%");
    for (int run = 1; run <= 2; ++run) {
        EXPECT_EQ(f.Expand("T"), "error Mis-spelled number.\rTemplate: Model templates.T");
        EXPECT_EQ(f.generator.macroNames.size(), static_cast<size_t>(run));
    }
    EXPECT_EQ(f.ExpandText("@IFF(a, b, c)\n@IFF(a, b, c)"), "[a| b| c]\r[a| b| c]\r");
}

TEST(TemplateText, AMessageGoesToTheHost) {
    GeneratorFixture f;
    EXPECT_EQ(f.ExpandText("%SHOWMESSAGE('hi')%x"), "x\r");
    EXPECT_EQ(f.host.messages, std::vector<std::string>{"hi"});
}

TEST(TemplateText, TheDefinitionsDelimiterQuotesLiteralsAndAnEmptyOneIsTheApostrophe) {
    {
        GeneratorFixture f;
        f.p.definition.DELIMCHARACTERSPARSER = "";
        HookedGenerator generator(f.p.model, f.host);
        EXPECT_EQ(generator.Delimiter(), '\'');
    }
    GeneratorFixture f;
    f.p.definition.DELIMCHARACTERSPARSER = "\"x";
    HookedGenerator generator(f.p.model, f.host);
    EXPECT_EQ(generator.EvaluateToText("\"a'b\" + \"c\""), "a'bc");
    // Double quotes also hide the brackets of an "@" call from the line scanner.
    EXPECT_EQ(generator.ExpandSingleLine("@IFF(\")\", 1, 2)"), "[\")\"| 1| 2]");
}

}  // namespace
}  // namespace zentaro::testing
