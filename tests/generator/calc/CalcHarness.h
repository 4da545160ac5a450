/*
 * Gives calculator tests a fake host, a bench that evaluates one expression, and a way to turn the
 * outcome into a single comparable text. CalcBench::Run builds a TCalc on its host and random
 * source, and Describe evaluates it and formats either the typed result or the error. The host and
 * random source live as long as the bench, so the host's recorded calls add up over several runs.
 */
#pragma once

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "generator/calc/CalcAbort.h"
#include "generator/calc/CalcHost.h"
#include "generator/calc/TCalc.h"
#include "generator/calc/TZasobnik.h"
#include "model/common/CalcError.h"
#include "support/ServiceFakes.h"

namespace zentaro::testing {

// A host whose variables push what the test says and which records every call it gets.
class FakeCalcHost : public CalcHost {
public:
    // The name is recorded even when it is unknown. Returning false leaves the stack untouched and
    // lets the calculator report the missing variable.
    bool ResolveVariable(const std::string& name, TZasobnik& stack) override {
        askedNames.push_back(name);
        const auto it = variables.find(name);
        if (it == variables.end()) {
            return false;
        }
        it->second(stack);
        return true;
    }
    bool HasMacroHandler() const override { return macroHandler; }
    // Wraps the call in angle brackets, so a result shows what was expanded: TEMPLATE(x) gives
    // <TEMPLATE(x)>.
    std::string ExpandMacro(const std::string& callText, const CalcPrepared*) override {
        macroCalls.push_back(callText);
        return "<" + callText + ">";
    }
    void RewriteString(std::string& text) override {
        if (rewrite) {
            text = rewrite(text);
        }
    }
    // Without a userFunction the code is just recorded and nothing is pushed or popped.
    void ApplyUserFunction(uint16_t code, TZasobnik& stack) override {
        userCodes.push_back(code);
        if (userFunction) {
            userFunction(code, stack);
        }
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }

    std::map<std::string, std::function<void(TZasobnik&)>> variables;
    bool macroHandler = true;
    std::function<std::string(const std::string&)> rewrite;
    std::function<void(uint16_t, TZasobnik&)> userFunction;

    std::vector<std::string> askedNames;
    std::vector<std::string> macroCalls;
    std::vector<uint16_t> userCodes;
    std::vector<std::string> messages;
};

// Whole numbers in full, others in the shortest text that reads back as the same double.
inline std::string RealText(double x) {
    char buffer[64];
    // Fixed format keeps 100000 from becoming "1e+05", which is shorter. Whole numbers below 1e22
    // have at most 22 digits and a sign, so 64 characters are enough.
    const auto result = x == std::trunc(x) && std::fabs(x) < 1e22
                            ? std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed)
                            : std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

// The outcome of one evaluation as one comparable text: "real 7", "string ab", "bool true",
// "object" or "error <message>".
inline std::string Describe(TCalc& calc) {
    // Turns just ECalcError into text, so a caller that wants failures described must set
    // RaiseError first.
    try {
        calc.Evaluate();
    } catch (const ECalcError& e) {
        return "error " + e.Message();
    }
    switch (calc.ResultType) {
        case CalcType::Real:
            return "real " + RealText(calc.ResultReal);
        case CalcType::String:
            return "string " + calc.ResultString;
        case CalcType::Boolean:
            return calc.ResultBool ? "bool true" : "bool false";
        case CalcType::Object:
            return "object";
    }
    return "?";
}

struct CalcBench {
    FakeCalcHost host;
    FakeRng rng;

    std::string Run(const std::string& expression, bool errDivZero = false) {
        // A new calculator for each run keeps a failure from affecting the next expression.
        TCalc calc(host, rng);
        calc.RaiseError = true;
        calc.ErrDivZero = errDivZero;
        calc.Expression = expression;
        return Describe(calc);
    }
};

struct ExpressionCase {
    const char* expression;
    const char* outcome;
};

// gtest finds this by argument-dependent lookup and prints the expression for a failed case
// instead of the struct's raw bytes.
inline void PrintTo(const ExpressionCase& c, std::ostream* os) {
    *os << c.expression;
}

}  // namespace zentaro::testing
