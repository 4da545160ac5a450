/*
 * Checks the contract between the calculator and its host: which names, macro calls, literals and
 * functions are passed out, in what order, and how the answers or failures come back. The bench's
 * host answers through replaceable callbacks and records what it was asked, so the tests compare
 * both the outcome and the record. Tests that need extra functions build a TCalc over the bench's
 * host and random source with a function table of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CalcHarness.h"
#include "model/automation/TZNAO.h"

namespace zentaro::testing {
namespace {

TEST(Host, VariablesArriveUpperCasedAndARefusedOneNamesItself) {
    CalcBench bench;
    // The key has to be in upper case, because the host is asked for "A_1.B" although the
    // expression says a_1.b.
    bench.host.variables["A_1.B"] = [](TZasobnik& s) { s.PushReal(2); };
    EXPECT_EQ(bench.Run("a_1.b * 3"), "real 6");
    EXPECT_EQ(bench.Run("nosuch_Var"), "error Variable \"NOSUCH_VAR\" not found");
    EXPECT_EQ(bench.host.askedNames, (std::vector<std::string>{"A_1.B", "NOSUCH_VAR"}));
}

TEST(Host, TheCalculatorsOwnNamesWinOverTheHosts) {
    CalcBench bench;
    // The host offers 0 under each of these names, so a lookup that went to the host first would
    // change the results below and leave its name in askedNames.
    for (const char* name : {"TRUE", "FALSE", "CR", "TB"}) {
        bench.host.variables[name] = [](TZasobnik& s) { s.PushReal(0); };
    }
    EXPECT_EQ(bench.Run("IF(true, cr + tb, 'x') = CR + TB"), "bool true");
    EXPECT_EQ(bench.Run("FALSE"), "bool false");
    EXPECT_TRUE(bench.host.askedNames.empty());
}

TEST(Host, AMacroGetsItsWholeCallTextNestedCallsAndQuotedBracketsIncluded) {
    CalcBench bench;
    // The bracket pair inside quotes does not end the call, and the inner TEMPLATE(X) stays part
    // of the outer text instead of becoming a call of its own. Case and spacing are kept as
    // written, as forcol shows.
    EXPECT_EQ(bench.Run("TEMPLATE(IFF(A, ')(', TEMPLATE(X))) + forcol('', CR)"),
              "string <TEMPLATE(IFF(A, ')(', TEMPLATE(X)))><forcol('', CR)>");
    EXPECT_EQ(bench.host.macroCalls,
              (std::vector<std::string>{"TEMPLATE(IFF(A, ')(', TEMPLATE(X)))", "forcol('', CR)"}));
}

TEST(Host, WithoutAMacroHandlerACallPushesNothing) {
    CalcBench bench;
    bench.host.macroHandler = false;
    // With nothing pushed, the run ends without a result. In the next expression the literal is
    // then the only entry, so it is the result even though no operator joins it to the call.
    EXPECT_EQ(bench.Run("TEMPLATE(a)"), "error Empty stack");
    EXPECT_EQ(bench.Run("TEMPLATE(a) 'x'"), "string x");
}

TEST(Host, StringLiteralsMayBeRewritten) {
    CalcBench bench;
    bench.host.rewrite = [](const std::string& text) { return "[" + text + "]"; };
    // Each literal is rewritten by itself before + joins them; rewriting the joined text would
    // give [abc].
    EXPECT_EQ(bench.Run("'ab' + 'c'"), "string [ab][c]");
}

TEST(Host, FunctionsFromCode500AreTheHostsAndNamesCountByFifteenCharacters) {
    CalcBench bench;
    CalcFunctionTable functions = CalcFunctionTable::WithBuiltins();
    // This name has 16 characters and the call below has 18, but both agree in the first 15,
    // TWICETHEVALUEOF, so the call finds this function. TWICE of 21 is 42, and the built-in MIN
    // adds 5, giving 47.
    functions.Register("TWICETHEVALUEOFX", 500, false, 1);
    functions.Register("MIN", 501, true, 2);  // a macro never hides a function
    bench.host.userFunction = [](uint16_t code, TZasobnik& s) { s.PushReal(2 * s.PopReal()); };

    TCalc calc(bench.host, bench.rng, functions);
    calc.RaiseError = true;
    calc.Expression = "twicethevalueofXYZ(21) + MIN(5, 7)";
    EXPECT_EQ(Describe(calc), "real 47");
    EXPECT_EQ(bench.host.userCodes, std::vector<uint16_t>{500});

    // Built-in codes from 500 are macros (INCLUDEFROMFILE), so they reach the host as calls.
    calc.Expression = "PERMISSTABLEROLE(x) + INCLUDEFROMFILE(f)";
    EXPECT_EQ(Describe(calc), "string <PERMISSTABLEROLE(x)><INCLUDEFROMFILE(f)>");
    EXPECT_EQ(bench.host.userCodes.size(), 1u);
}

// Operands reach the host and operators apply in the order of a left-to-right reading by
// priority; a failure, a lexical fault's included, stops the run where it is met.
TEST(Host, OperandsAndFunctionsReachTheHostInOrderUntilAFailure) {
    // With A to D as 1 to 4, the first case is 1 + 2 * (2 * 3) - 4 = 9 and the third is 1 - 4 * 7
    // = -27. In the fifth, A / Z fails when the + is reached, before B is asked for. An unclosed
    // bracket differs from the other lexical faults: it is reported before any operand is fetched.
    const struct {
        const char* expression;
        const char* outcome;
        std::vector<std::string> met;
    } cases[] = {
        {"A + TWICE(B * C) - D", "real 9", {"A", "B", "C", "TWICE", "D"}},
        {"TWICE(A) ^ TWICE(B) = C", "bool false", {"A", "TWICE", "B", "TWICE", "C"}},
        {"A - -TWICE(-B) * (C + D)", "real -27", {"A", "B", "TWICE", "C", "D"}},
        {"A + B * C # D", "error Error ", {"A", "B", "C"}},
        {"A / Z + B # C", "error Division by zero", {"A", "Z"}},
        {"A + MIN(Z / Z, B)", "error Invalid floating point operation", {"A", "Z", "Z"}},
        {"A + B 1.2.3 C", "error Mis-spelled number.", {"A", "B"}},
        {"TWICE(A", "error Right bracket is missing.", {}},
    };
    for (const auto& c : cases) {
        CalcBench bench;
        std::vector<std::string> met;
        const double values[] = {1, 2, 3, 4};
        for (int i = 0; i < 4; ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            // Name and value are captured by copy because they end with this loop pass, while the
            // callback runs later; met outlives the calculator and is captured by reference.
            bench.host.variables[name] = [&met, name, value = values[i]](TZasobnik& s) {
                met.push_back(name);
                s.PushReal(value);
            };
        }
        bench.host.variables["Z"] = [&met](TZasobnik& s) {
            met.push_back("Z");
            s.PushReal(0);
        };
        bench.host.userFunction = [&met](uint16_t, TZasobnik& s) {
            met.push_back("TWICE");
            s.PushReal(2 * s.PopReal());
        };
        CalcFunctionTable functions = CalcFunctionTable::WithBuiltins();
        functions.Register("TWICE", 500, false, 1);
        TCalc calc(bench.host, bench.rng, functions);
        calc.RaiseError = true;
        // The case A / Z expects "Division by zero" with this switched on; Z / Z is reported as an
        // invalid operation instead.
        calc.ErrDivZero = true;
        calc.Expression = c.expression;
        EXPECT_EQ(Describe(calc), c.outcome) << c.expression;
        EXPECT_EQ(met, c.met) << c.expression;
    }
}

TEST(Host, AHostsOwnFailureArrivesAsACalculatorError) {
    CalcBench bench;
    // Not an ECalcError, so the calculator has to convert it and keep its text.
    bench.host.variables["X"] = [](TZasobnik&) { throw std::runtime_error("cannot read X"); };
    EXPECT_EQ(bench.Run("X"), "error cannot read X");
}

TEST(Host, ObjectsCompareByIdentityAndAFreedOneIsAnError) {
    CalcBench bench;
    // Held by pointer so that the object can be destroyed in the middle of the test while a handle
    // to it remains.
    auto a = std::make_unique<TZNAO2>();
    TZNAO2 b;
    bench.host.variables["A"] = [&a](TZasobnik& s) { s.PushObject(a->GetDispatch()); };
    bench.host.variables["B"] = [&b](TZasobnik& s) { s.PushObject(b.GetDispatch()); };
    bench.host.variables["NIL"] = [](TZasobnik& s) { s.PushObject({}); };
    EXPECT_EQ(bench.Run("A = A"), "bool true");
    EXPECT_EQ(bench.Run("A <> B"), "bool true");
    EXPECT_EQ(bench.Run("IF(TRUE, NIL, A) = NIL"), "bool true");
    EXPECT_EQ(bench.Run("IF(TRUE, A, B)"), "object");

    // The earlier callback goes through the pointer on each call and would dereference null after
    // the reset, so the handle is taken now, while the object still lives.
    bench.host.variables["A"] = [handle = a->GetDispatch()](TZasobnik& s) { s.PushObject(handle); };
    a.reset();
    EXPECT_EQ(bench.Run("A = B"), "error Object no longer exists");
    // IF takes both branches as values: a freed object in the one not chosen is an error too.
    EXPECT_EQ(bench.Run("IF(TRUE, B, A)"), "error Object no longer exists");
    // The condition has the wrong type too, yet the freed object is what gets reported.
    EXPECT_EQ(bench.Run("IF('x', A, B)"), "error Object no longer exists");
}

}  // namespace
}  // namespace zentaro::testing
