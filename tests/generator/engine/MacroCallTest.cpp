/*
 * Checks how the text of a macro call is cut into a name and raw argument texts, and how an
 * argument is turned into a calculator program only when it is first asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "generator/engine/MacroCall.h"

namespace zentaro::testing {
namespace {

TEST(MacroCall, SplitsAtItsOwnCommasOnly) {
    struct Case {
        const char* call;
        char delimiter;
        StringList args;
    };
    // Blanks after a comma stay in the argument, text behind the closing bracket is dropped, and
    // empty brackets give one empty argument, not none. Only the given delimiter shields a comma,
    // so "x,y" splits in two when the delimiter is an apostrophe.
    const Case cases[] = {
        {"IFF(a, 'x,y', (1,2))", '\'', {"a", " 'x,y'", " (1,2)"}},
        {"IFF(\"x,y\")", '\'', {"\"x", "y\""}},
        {"IFF(\"x,y\")", '"', {"\"x,y\""}},
        {"IFF(')', TEMPLATE(A), b) tail", '\'', {"')'", " TEMPLATE(A)", " b"}},
        {"IFF()", '\'', {""}},
        {"IFF(,)", '\'', {"", ""}},
        {"IFF(a,,b)", '\'', {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        const MacroCall call = SplitMacroCall(c.call, c.delimiter);
        EXPECT_EQ(call.name, "IFF") << c.call;
        EXPECT_EQ(call.args.Texts(), c.args) << c.call;
    }
}

// Each argument is scanned at its first use, by a lambda or a Scan alike, and kept.
TEST(MacroCall, AnArgumentIsScannedOnceAndKept) {
    const MacroArgs args(StringList{"1+2", "'x'"});
    int scans = 0;
    const auto scan = [&scans](const std::string& text) {
        ++scans;
        return std::make_shared<const CalcProgram>(ScanCalcProgram(text, '\'', CalcFunctionTable::Builtin()));
    };
    const CalcProgram& first = args.Program(0, scan);
    EXPECT_EQ(&args.Program(0, scan), &first);
    const MacroArgs::Scan wrapped = scan;
    EXPECT_EQ(&args.Program(0, wrapped), &first);
    const CalcProgram& second = args.Program(1, wrapped);
    EXPECT_EQ(&args.Program(1, scan), &second);
    // Five lookups of two arguments, through both kinds of callable, cost one scan each.
    EXPECT_EQ(scans, 2);
    EXPECT_EQ(second.tokens.front().text, "x");
    EXPECT_THROW(args.Program(2, scan), std::out_of_range);
}

}  // namespace
}  // namespace zentaro::testing
