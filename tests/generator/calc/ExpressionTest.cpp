/*
 * Checks the calculator's values and error messages by evaluating expression texts and comparing
 * the outcome as one line of text. Tables of expression and outcome, grouped by topic, all run
 * through a single parameterised test. The separate tests cover what a table row can't express: a
 * scanned program run twice, the division flag, generated texts that are very long or deeply
 * nested, and one calculator used again after a failure. The wording of the error messages is part
 * of what is checked, so changing a message in the calculator means changing it here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "CalcHarness.h"

namespace zentaro::testing {
namespace {

// gtest registers the tables under names such as Priorities/Expression, which keeps them apart
// from the plain TESTs in suite Expression that don't use this class.
class Expression : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(Expression, EvaluatesToItsValueOrMessage) {
    CalcBench bench;
    // Run returns a std::string, so the comparison with the char pointer is by content and not by
    // address.
    EXPECT_EQ(bench.Run(GetParam().expression), GetParam().outcome);
}

// Several rows pin down an order that differs from common mathematics. Powers group from the left,
// so 2^3^2 is 8^2 = 64, and a sign binds before the power, so -2^2 is (-2)^2 = 4. AND binds
// tighter than =, so 1=1 AND 2=2 tries 1 AND 2 first and fails on the type; comparisons joined by
// AND need brackets. 1/0 gives 0 because Run leaves ErrDivZero off by default.
INSTANTIATE_TEST_SUITE_P(Priorities, Expression,
                         ::testing::Values(ExpressionCase{"1+2*3", "real 7"}, ExpressionCase{"(1+2)*3", "real 9"},
                                           ExpressionCase{"2^3^2", "real 64"}, ExpressionCase{"-2^2", "real 4"},
                                           ExpressionCase{"10-2-3", "real 5"}, ExpressionCase{"2*-3", "real -6"},
                                           ExpressionCase{"+5", "real 5"}, ExpressionCase{"2*3^2", "real 18"},
                                           ExpressionCase{"2^-1", "real 0.5"}, ExpressionCase{"2^0", "real 1"},
                                           ExpressionCase{"7/2", "real 3.5"}, ExpressionCase{"1/0", "real 0"},
                                           ExpressionCase{"TRUE OR FALSE AND FALSE", "bool true"},
                                           ExpressionCase{"NOT TRUE AND FALSE", "bool false"},
                                           ExpressionCase{"(1=1) AND (2=2)", "bool true"},
                                           ExpressionCase{"1=1 AND 2=2", "error Invalid datatype, should be boolean."},
                                           ExpressionCase{"1 < 2 = TRUE", "bool true"},
                                           ExpressionCase{"3 != 4", "bool true"},
                                           ExpressionCase{"3 <> 3", "bool false"},
                                           ExpressionCase{"!TRUE", "bool false"}, ExpressionCase{"2 >= 2", "bool true"},
                                           ExpressionCase{"2 <= 1", "bool false"},
                                           ExpressionCase{"2 > 1", "bool true"}));

// Stacked prefix operators each apply to the operand that follows them; where they follow a value
// (a macro call) they keep their old reading.
INSTANTIATE_TEST_SUITE_P(PrefixOperators, Expression,
                         ::testing::Values(ExpressionCase{"2+--3", "real 5"}, ExpressionCase{"--1", "real 1"},
                                           ExpressionCase{"---1", "real -1"}, ExpressionCase{"-+-2", "real 2"},
                                           ExpressionCase{"2*--3", "real 6"}, ExpressionCase{"2 - -3", "real 5"},
                                           ExpressionCase{"--2^2", "real 4"}, ExpressionCase{"2^--2", "real 4"},
                                           ExpressionCase{"NOT NOT TRUE", "bool true"},
                                           ExpressionCase{"NOT NOT NOT TRUE", "bool false"},
                                           ExpressionCase{"!!FALSE", "bool false"},
                                           ExpressionCase{"TRUE AND NOT NOT FALSE", "bool false"},
                                           ExpressionCase{"NOT NOT TRUE AND FALSE", "bool false"},
                                           ExpressionCase{"(1 = --1) AND NOT (2 = -2)", "bool true"},
                                           ExpressionCase{"ABS(--2) + ABS(-(-3))", "real 5"},
                                           ExpressionCase{"NOT -1", "error Invalid datatype, should be boolean."},
                                           ExpressionCase{"TEMPLATE(x) - -1", "error Stack is not empty."}));

// For + with a number and a text, the message names the type of the right operand: 'A' + 1 asks
// for a real, 1 + 'A' for a string. Text comparison with = respects case, < takes numbers alone,
// and a bracket inside a literal isn't counted as a bracket.
INSTANTIATE_TEST_SUITE_P(Types, Expression,
                         ::testing::Values(ExpressionCase{"'abc' = 'ABC'", "bool false"},
                                           ExpressionCase{"'a' + 'b'", "string ab"},
                                           ExpressionCase{"'x' < 'y'", "error Invalid datatype, should be real."},
                                           ExpressionCase{"'A' + 1", "error Invalid datatype, should be real."},
                                           ExpressionCase{"1 + 'A'", "error Invalid datatype, should be string."},
                                           ExpressionCase{"1 + TRUE", "error Stack is not empty."},
                                           ExpressionCase{"TRUE = FALSE", "bool false"},
                                           ExpressionCase{"'(' + 'a'", "string (a"}));

// Text literals stay the program's own until a run changes or returns them.
INSTANTIATE_TEST_SUITE_P(Literals, Expression,
                         ::testing::Values(ExpressionCase{"IF(TRUE, 'yes', 'no') + '!'", "string yes!"},
                                           ExpressionCase{"IF(1=2, 'yes', 'a long text past the short form')",
                                                          "string a long text past the short form"},
                                           ExpressionCase{"'a' + 'b' + 'c' + 'b'", "string abcb"},
                                           ExpressionCase{"'x' + IF(FALSE, 'y', 'z') = 'xz'", "bool true"},
                                           ExpressionCase{"UPPER('ab') + 'c'", "string ABc"}));

// A scanned program runs again with its literals as written, after results made from them.
TEST(Expression, AProgramRunTwiceKeepsItsLiterals) {
    FakeCalcHost host;
    FakeRng rng;
    TCalc calc(host, rng);
    calc.RaiseError = true;
    // Scanning is done once, outside the loop, so both runs work on the same stored literals.
    const CalcProgram program = ScanCalcProgram("'a long text past the short form' + IF(TRUE, 'b', 'c')", '\'',
                                                CalcFunctionTable::Builtin());
    for (int run = 0; run < 2; ++run) {
        calc.Evaluate(program);
        EXPECT_EQ(calc.ResultString, "a long text past the short formb");
        // Changes the result between the runs; if it shared storage with the program's literal,
        // the second run would return the altered text.
        calc.ResultString += "changed";
    }
}

// Spaces and line ends are skipped, but a tab is an error. A name counts as a call just when the
// bracket follows directly: ROUND (1, 2) is looked up as a variable, while nosuch(1) is taken for
// a macro. Brackets must match in order and not merely in number, so )1+2( fails although it has
// one of each.
INSTANTIATE_TEST_SUITE_P(
    Scanning, Expression,
    ::testing::Values(
        ExpressionCase{"TRUE", "bool true"}, ExpressionCase{"true", "bool true"}, ExpressionCase{"TRUE()", "bool true"},
        ExpressionCase{"cr", "string \r"}, ExpressionCase{"TB", "string \t"}, ExpressionCase{" 1 \r\n+ 2 ", "real 3"},
        ExpressionCase{"1.", "real 1"}, ExpressionCase{"0.25", "real 0.25"},
        ExpressionCase{"1.2.3", "error Mis-spelled number."}, ExpressionCase{"1\t+2", "error Error "},
        ExpressionCase{"1 # 2", "error Error "}, ExpressionCase{"'abc", "error Unclosed string"},
        ExpressionCase{"ROUND (1, 2)", "error Variable \"ROUND\" not found"},
        ExpressionCase{"nosuch(1)", "error Macro nosuch is unknown"}, ExpressionCase{"", "error Empty stack"},
        ExpressionCase{"1 2", "error Stack is not empty."}, ExpressionCase{"(1+2", "error Right bracket is missing."},
        ExpressionCase{"1+2)", "error Unpaired Brackets."}, ExpressionCase{")1+2(", "error Unpaired Brackets."},
        ExpressionCase{"1) + TEMPLATE(2", "error Unpaired Brackets."},
        ExpressionCase{"TEMPLATE(x) + 'y'", "string <TEMPLATE(x)>y"},
        ExpressionCase{"TEMPLATE(x) - 1", "error Stack is not empty."}));

TEST(Expression, DivisionByZeroFailsWhenAskedTo) {
    CalcBench bench;
    EXPECT_EQ(bench.Run("1/0", true), "error Division by zero");
    // 0/0 fails even with the flag off, unlike 1/0, which then gives 0.
    EXPECT_EQ(bench.Run("0/0", false), "error Invalid floating point operation");
}

// 1-(1-(1-...)) with n ones is 1 for odd n and 0 for even n.
std::string AlternatingDifference(int depth) {
    // A depth of n gives n+1 ones, so an even depth yields 1 and an odd one 0: depth 2 is
    // 1-(1-(1)) = 1. The result flips with each level, so a bracket level lost or evaluated in the
    // wrong order shows up.
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "1-(";
    }
    text += "1";
    return text + std::string(static_cast<size_t>(depth), ')');
}

TEST(Expression, DeepBracketsKeepTheirPrioritiesUpToTheLimit) {
    CalcBench bench;
    EXPECT_EQ(bench.Run(AlternatingDifference(30)), "real 1");
    EXPECT_EQ(bench.Run(AlternatingDifference(31)), "real 0");
    // Nesting exactly at the limit must still work. The expected 0 holds for an odd
    // kMaxBracketDepth; an even limit would need 1 here.
    EXPECT_EQ(bench.Run(AlternatingDifference(TCalc::kMaxBracketDepth)), "real 0");
    // 300 must stay above kMaxBracketDepth for this to be the refused case.
    EXPECT_EQ(bench.Run(AlternatingDifference(300)), "error Brackets are nested too deeply.");
}

TEST(Expression, TextsLongerThanSixteenBitsEvaluate) {
    CalcBench bench;
    std::string sum = "1";
    // Adds 99,999 times "+1" to the first "1", which makes 199,999 characters, so a text position
    // kept in 16 bits would wrap around.
    for (int i = 1; i < 100000; ++i) {
        sum += "+1";
    }
    ASSERT_GT(sum.size(), 65535u);
    EXPECT_EQ(bench.Run(sum), "real 100000");
}

TEST(Expression, WithoutRaiseErrorAFailureEndsSilentlyAndTheCalculatorStaysUsable) {
    CalcBench bench;
    TCalc calc(bench.host, bench.rng);
    calc.Expression = "1 2";
    // RaiseError is not set here, so the failure arrives as ECalcAbort and not as an ECalcError
    // with a message; Failed records it.
    EXPECT_THROW(calc.Evaluate(), ECalcAbort);
    EXPECT_TRUE(calc.Failed);

    calc.Expression = "3";
    // The same object evaluates again: values left over from "1 2" must not disturb the result,
    // and Failed must be reset.
    calc.Evaluate();
    EXPECT_FALSE(calc.Failed);
    EXPECT_EQ(calc.ResultReal, 3);
}

TEST(Expression, AStringTermOfTheDefinitionQuotesLiterals) {
    CalcBench bench;
    TCalc calc(bench.host, bench.rng);
    calc.RaiseError = true;
    // With the double quote as the string term, an apostrophe is ordinary text inside a literal
    // and an invalid character outside one, hence the error for 'x'. The open bracket in the
    // literal must not upset the bracket check.
    calc.StringTerm = '"';
    calc.Expression = "\"it's (\" + 'x'";
    EXPECT_EQ(Describe(calc), "error Error ");
    calc.Expression = "\"it's (\" + \"x\"";
    EXPECT_EQ(Describe(calc), "string it's (x");
}

}  // namespace
}  // namespace zentaro::testing
