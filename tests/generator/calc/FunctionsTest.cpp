/*
 * Evaluates one calculator expression per case and compares the described outcome, a type word
 * with the value or "error" with the message, with the expected text. Three suites feed the same
 * parameterized test: numeric functions, text functions with IF and conversions, and faults whose
 * exact message matters. Two more tests cover functions that reach outside the calculator, for
 * random numbers and for messages to the host. Each test builds its own bench, so nothing queued
 * or recorded carries over to another case.
 */
#include <gtest/gtest.h>

#include <string>

#include "CalcHarness.h"

namespace zentaro::testing {
namespace {

// Needs no members, since the case comes through GetParam() and the bench is local to the test
// body; the type only ties the suites to the one TEST_P.
class Function : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(Function, GivesItsValueOrMessage) {
    CalcBench bench;
    // The whole text is compared, so the type counts as much as the value, and an empty text must
    // show as "string " with its trailing blank.
    EXPECT_EQ(bench.Run(GetParam().expression), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Numeric, Function,
    ::testing::Values(ExpressionCase{"ROUND(2, 3.14159)", "real 3.14"}, ExpressionCase{"ROUND(0, 2.5)", "real 2"},
                      ExpressionCase{"ROUND(0, 3.5)", "real 4"}, ExpressionCase{"ROUND(-1, 15)", "real 20"},
                      ExpressionCase{"ROUND(2, 10^307)", "real 1e+307"}, ExpressionCase{"TRUNC(3.789, 1)", "real 3.7"},
                      ExpressionCase{"TRUNC(-3.789, 1)", "real -3.7"}, ExpressionCase{"ROUNDUP(3.01, 1)", "real 3.1"},
                      ExpressionCase{"ROUNDUP(2.5, 0)", "real 3"}, ExpressionCase{"ROUNDUP(3, 0)", "real 3"},
                      ExpressionCase{"ROUNDUP(-3.01, 1)", "real -3"}, ExpressionCase{"DPH(200, 21)", "real 42"},
                      ExpressionCase{"RDPH(10.01, 21)", "real 2.2"}, ExpressionCase{"DIV(7, 2)", "real 3"},
                      ExpressionCase{"MOD(7, 2)", "real 1"}, ExpressionCase{"MOD(-7, 2)", "real -1"},
                      ExpressionCase{"DIV(7.9, 2.9)", "real 3"}, ExpressionCase{"MOD(-2147483648, -1)", "real 0"},
                      ExpressionCase{"FAKT(0)", "real 1"}, ExpressionCase{"FAKT(5)", "real 120"},
                      ExpressionCase{"FAKT(13)", "real 6227020800"},
                      ExpressionCase{"FAKT(22)", "real 1124000727777607680000"},
                      ExpressionCase{"MIN(2, -1)", "real -1"}, ExpressionCase{"MAX(2, -1)", "real 2"},
                      ExpressionCase{"SQR(-3)", "real 9"}, ExpressionCase{"SQRT(16)", "real 4"},
                      ExpressionCase{"EXP(0)", "real 1"}, ExpressionCase{"ABS(-2.5)", "real 2.5"},
                      ExpressionCase{"INT(-2.7)", "real -2"}, ExpressionCase{"PI()", "real 3.141592653589793"},
                      ExpressionCase{"SIN(0)+COS(0)", "real 1"}, ExpressionCase{"TAN(0)", "real 0"},
                      ExpressionCase{"ARCTAN(1)*4", "real 3.141592653589793"},
                      ExpressionCase{"ARCSIN(1)*2", "real 3.141592653589793"}, ExpressionCase{"ARCCOS(1)", "real 0"},
                      ExpressionCase{"ARCCOTAN(0)*2", "real 3.141592653589793"}, ExpressionCase{"LN(1)", "real 0"},
                      ExpressionCase{"COTAN(PI()/4) > 0.99", "bool true"},
                      ExpressionCase{"SQR('2')", "error Invalid datatype, should be real."}));

// Positions count from 1, and those out of range are tolerated: COPY from 0 starts at the first
// character, INSERT at 10 appends and at -4 prepends. STRTOINT accepts leading blanks, a sign and
// $ for hexadecimal, and reads $FFFFFFFF as a signed 32-bit value, hence -1. UPPER and LOWER also
// map letters above ASCII, such as \x9a to \x8a. The literals are split before "A" and "a" because
// a hex escape takes in every hex digit that follows it.
INSTANTIATE_TEST_SUITE_P(
    Text, Function,
    ::testing::Values(
        ExpressionCase{"COPY('abcdef', 2, 3)", "string bcd"}, ExpressionCase{"COPY('abc', 0, 2)", "string ab"},
        ExpressionCase{"COPY('abc', 5, 1)", "string "}, ExpressionCase{"COPY('abc', 2, 99)", "string bc"},
        ExpressionCase{"DELETE('abcdef', 2, 3)", "string aef"}, ExpressionCase{"DELETE('abc', 4, 1)", "string abc"},
        ExpressionCase{"DELETE('abc', 2, 0)", "string abc"}, ExpressionCase{"INSERT('abef', 'cd', 3)", "string abcdef"},
        ExpressionCase{"INSERT('ab', 'x', 10)", "string abx"}, ExpressionCase{"INSERT('ab', 'x', -4)", "string xab"},
        ExpressionCase{"LENGTH('abc')", "real 3"}, ExpressionCase{"POS('c', 'abcd')", "real 3"},
        ExpressionCase{"POS('x', 'abc')", "real 0"}, ExpressionCase{"SP(3)", "string    "},
        ExpressionCase{"SP(256)", "string "}, ExpressionCase{"EMPTY('  ')", "bool true"},
        ExpressionCase{"YESNO(1=1)", "string YES"}, ExpressionCase{"TRIM(' \tx ')", "string x"},
        ExpressionCase{"INTTOSTR(3.9)", "string 3"}, ExpressionCase{"INTTOSTR(-3.9)", "string -3"},
        ExpressionCase{"STRTOINT('42')", "real 42"}, ExpressionCase{"STRTOINT(' -$1F')", "real -31"},
        ExpressionCase{"STRTOINT('$FFFFFFFF')", "real -1"},
        ExpressionCase{"STRTOINT('4x')", "error '4x' is not a valid integer value"},
        ExpressionCase{"UPPER('\x9a\xf8' + 'a')",
                       "string \x8a\xd8"
                       "A"},
        ExpressionCase{"LOWER('\x8a"
                       "A')",
                       "string \x9a"
                       "a"},
        ExpressionCase{"LENGTH(5)", "error Invalid datatype, should be string."},
        ExpressionCase{"IF(TRUE, 'a', 2)", "string a"}, ExpressionCase{"IF(FALSE, 'a', 2)", "real 2"},
        ExpressionCase{"IF('x', 1, 2)", "error Invalid datatype, should be boolean."},
        ExpressionCase{"FALSE()", "bool false"}));

// Each a failure with its message, never NaN, infinity, a trap or a loop over the argument.
INSTANTIATE_TEST_SUITE_P(
    Faults, Function,
    ::testing::Values(ExpressionCase{"DIV(1, 0)", "error Division by zero"},
                      ExpressionCase{"MOD(5, 0)", "error Division by zero"},
                      ExpressionCase{"DIV(-2147483648, -1)", "error Integer overflow"},
                      ExpressionCase{"DIV(10000000000, 1)", "error Integer overflow"},
                      ExpressionCase{"ROUND(1000000000, 1)", "error Invalid floating point operation"},
                      ExpressionCase{"RAND(0)", "error Division by zero"},
                      ExpressionCase{"RAND(-3)", "error Division by zero"},
                      ExpressionCase{"0/0", "error Invalid floating point operation"},
                      ExpressionCase{"SQRT(-1)", "error Invalid floating point operation"},
                      ExpressionCase{"EXP(1000)", "error Floating point overflow"},
                      ExpressionCase{"SQR(10^200)", "error Floating point overflow"},
                      ExpressionCase{"FAKT(171)", "error Floating point overflow"},
                      ExpressionCase{"FAKT(-1)", "error Invalid floating point operation"},
                      ExpressionCase{"2^100000", "error Floating point overflow"},
                      ExpressionCase{"0^-1", "error Floating point overflow"},
                      ExpressionCase{"INTTOSTR(10^300)", "error Integer overflow"},
                      ExpressionCase{"LN(0)", "error Invalid floating point operation"},
                      ExpressionCase{"ARCSIN(2)", "error Invalid floating point operation"},
                      ExpressionCase{"COTAN(0)", "error Invalid floating point operation"},
                      ExpressionCase{"10^300*10^300", "error Floating point overflow"},
                      ExpressionCase{"99999999999999999999999999999999999999999999999999999999999999999999999999999999"
                                     "99999999999999999999999999999999999999999999999999999999999999999999999999999999"
                                     "99999999999999999999999999999999999999999999999999999999999999999999999999999999"
                                     "99999999999999999999999999999999999999999999999999999999999999999999999999999999",
                                     "error Floating point overflow"}));

TEST(Function, RandomNumbersComeFromTheModelsSource) {
    CalcBench bench;
    bench.rng.values = {7, 1073741823};
    EXPECT_EQ(bench.Run("RAND(10)"), "real 7");
    // RND() is called twice here, so the two comparisons need not see the same draw.
    EXPECT_EQ(bench.Run("(RND() < 0.5) AND (RND() >= 0)"), "bool true");
    // RAND hands its argument to the source as the requested range; a fixed range would still have
    // returned the queued 7 above.
    EXPECT_EQ(bench.rng.requests.front(), 10);
}

TEST(Function, ShowMessageTellsTheHostAndGivesAnEmptyText) {
    CalcBench bench;
    // The call must leave a text on the stack, even an empty one, or the + would lack its left
    // operand.
    EXPECT_EQ(bench.Run("SHOWMESSAGE('hello') + 'x'"), "string x");
    EXPECT_EQ(bench.host.messages, std::vector<std::string>{"hello"});
}

}  // namespace
}  // namespace zentaro::testing
