/*
 * Checks that a stop request raised while the host breathes leads to a question, and that the
 * answer decides whether the expansion goes on.
 */
#include <gtest/gtest.h>

#include "GeneratorFixture.h"

namespace zentaro::testing {
namespace {

TEST(StopRequest, IsAskedAtTheNextMacroCallAndYesEndsSilently) {
    GeneratorFixture f;
    f.AddTemplate(TTemplate::kModel, "T", "@IFF(1)\n@IFF(2)\n@IFF(3)");
    f.host.onBreathe = [&f] {
        if (f.host.breaths == 2) {
            f.generator.SetStopRequest(true);
        }
    };
    f.host.prompt.answers = {PromptAnswer::No};
    EXPECT_EQ(f.Expand("T"), "[1]\r[2]\r[3]\r");
    ASSERT_EQ(f.host.prompt.shown.size(), 1u);
    EXPECT_EQ(f.host.prompt.shown[0].text, "Abort script generating ?");
    EXPECT_EQ(f.host.prompt.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(f.host.breaths, 3);

    // Counting from zero lets the hook raise the request at the second breath again. The second
    // macro is then never executed, which leaves 3 + 1 = 4 recorded names.
    f.host.breaths = 0;
    f.host.prompt.answers = {PromptAnswer::Yes};
    EXPECT_THROW(f.generator.ExpandNamedTemplate("T", 0), ECalcAbort);
    EXPECT_EQ(f.host.breaths, 2);
    EXPECT_EQ(f.generator.macroNames.size(), 4u) << "three of the first run, one of the second";
    EXPECT_EQ(f.generator.CurrentTemplateName(), "");
}

}  // namespace
}  // namespace zentaro::testing
