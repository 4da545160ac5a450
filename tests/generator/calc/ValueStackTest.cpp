/*
 * Checks the value stack's conversion rules, first on TZasobnik directly and then through whole
 * expressions. Entries pushed with the Var methods can be read as some other types, while plain
 * ones give up only their own type. MoveTop turns the former into the latter, and the last test
 * shows the same change in values that functions return.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CalcHarness.h"
#include "model/automation/TZNAO.h"

namespace zentaro::testing {
namespace {

// Returns the calculator error's text, or "no error" if the action succeeds, so one comparison
// covers both; an exception of another type passes through and fails the test.
std::string Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const ECalcError& e) {
        return e.Message();
    }
    return "no error";
}

TEST(ValueStack, ConvertibleEntriesReadAsTheOtherTypes) {
    struct Case {
        const char* text;
        bool truth;
    };
    // Blanks around the text are ignored: an empty text or 0 is false, anything else is true, even
    // a text that is no number.
    for (const Case& c : {Case{"1", true}, Case{" 0 ", false}, Case{"", false}, Case{" \t", false}, Case{"x", true}}) {
        TZasobnik s;
        s.PushStringVar(c.text);
        EXPECT_EQ(s.PopBool(), c.truth) << '"' << c.text << '"';
    }
    TZasobnik s;
    s.PushBoolVar(true);
    s.PushBoolVar(false);
    // The last value pushed comes off first, so false is read as "0" before true as "1".
    EXPECT_EQ(s.PopString(), "0");
    EXPECT_EQ(s.PopString(), "1");
    s.PushStringVar("x");
    EXPECT_TRUE(s.PopObject().IsNull());
}

TEST(ValueStack, AFailedPopLeavesTheEntryAndNamesTheWantedType) {
    TZasobnik s;
    EXPECT_EQ(Message([&] { s.PopReal(); }), "Empty stack");
    s.PushStringVar("1");
    // Even a convertible "1" is not read as a number.
    EXPECT_EQ(Message([&] { s.PopReal(); }), "Invalid datatype, should be real.");
    s.PushReal(1);
    EXPECT_EQ(Message([&] { s.PopString(); }), "Invalid datatype, should be string.");
    EXPECT_EQ(Message([&] { s.PopBool(); }), "Invalid datatype, should be boolean.");
    EXPECT_EQ(Message([&] { s.PopObject(); }), "Invalid datatype, should be object.");
    // The three failed pops all met the real on top, and neither it nor the text below was lost.
    EXPECT_EQ(s.Count(), 2u);
    EXPECT_EQ(s.PopReal(), 1);
    EXPECT_EQ(s.PopString(), "1");
}

TEST(ValueStack, MoveTopMakesTheTopPlainAndLeavesAnObject) {
    TZasobnik s;
    s.PushStringVar("1");
    // Source and target may be the same stack: the entry stays but loses its conversions, so "1"
    // no longer reads as a boolean.
    s.MoveTop(s, 1);
    EXPECT_EQ(Message([&] { s.PopBool(); }), "Invalid datatype, should be boolean.");

    TZNAO2 object;
    TZasobnik source;
    source.PushBoolVar(true);
    source.PushBool(false);
    TZasobnik target;
    target.MoveTop(source, 2);
    EXPECT_EQ(Message([&] { target.PopString(); }), "Invalid datatype, should be string.");
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(target.Count(), 2u);

    source.PushObject(object.GetDispatch());
    target.MoveTop(source, 1);
    // The object is neither moved nor copied: the source keeps its one entry and the target still
    // has the earlier two.
    EXPECT_EQ(source.Count(), 1u);
    EXPECT_EQ(target.Count(), 2u);
}

// Values that passed through a function are plain: only what the host pushed converts.
TEST(ValueStack, VariablesConvertUntilAFunctionTakesThem) {
    CalcBench bench;
    bench.host.variables["ZERO"] = [](TZasobnik& s) { s.PushStringVar("0"); };
    bench.host.variables["NONE"] = [](TZasobnik& s) { s.PushStringVar(""); };
    bench.host.variables["F"] = [](TZasobnik& s) { s.PushBoolVar(true); };
    // The pairs differ only in whether a function came between. IF(NONE, 'a', F) reads the empty
    // text as false and yields F, but IF(TRIM(NONE), 1, 2) fails because TRIM returns a plain
    // text. Likewise F + 'x' gives 1x, while the F returned by IF no longer joins with a text.
    const ExpressionCase cases[] = {
        {"NOT ZERO", "bool true"},
        {"ZERO AND TRUE", "bool false"},
        {"NONE OR FALSE", "bool false"},
        {"IF(ZERO, 1, 2)", "real 2"},
        {"IF(TRIM(NONE), 1, 2)", "error Invalid datatype, should be boolean."},
        {"NOT IF(TRUE, ZERO, 'x')", "error Invalid datatype, should be boolean."},
        {"IF(F, ZERO, 1) + 'x'", "string 0x"},
        {"IF(FALSE, 1, F) + 'x'", "error Invalid datatype, should be string."},
        {"IF(NONE, 'a', F)", "bool true"},
        {"F + 'x'", "string 1x"},
        {"'x' + F", "error Stack is not empty."},
        {"UPPER(F)", "string 1"},
        {"YESNO(NONE)", "string NO"},
    };
    for (const ExpressionCase& c : cases) {
        EXPECT_EQ(bench.Run(c.expression), c.outcome) << c.expression;
    }
}

}  // namespace
}  // namespace zentaro::testing
