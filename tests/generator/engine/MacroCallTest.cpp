#include <gtest/gtest.h>

#include "generator/engine/MacroCall.h"

namespace zentaro::testing {
namespace {

TEST(MacroCall, SplitsAtItsOwnCommasOnly) {
    struct Case {
        const char* call;
        char delimiter;
        StringList args;
    };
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

}  // namespace
}  // namespace zentaro::testing
