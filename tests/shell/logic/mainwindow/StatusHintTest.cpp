#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/logic/mainwindow/StatusHint.h"

namespace zentaro {
namespace {

// A step: the pointer brings a hint (empty: it left the item), or the command of a hint ran.
struct Step {
    enum Kind { Hover, Done } kind;
    std::string hint;
    std::string shown;  // the panel afterwards
};

struct HintCase {
    const char* name;
    std::vector<Step> steps;
};

class StatusHintSteps : public ::testing::TestWithParam<HintCase> {};

TEST_P(StatusHintSteps, ShowTheHintUnderThePointerUntilItsCommandRan) {
    StatusHint hint;
    int n = 0;
    for (const Step& step : GetParam().steps) {
        if (step.kind == Step::Hover) {
            hint.Hover(step.hint);
        } else {
            hint.CommandDone(step.hint);
        }
        EXPECT_EQ(hint.Text(), step.shown) << "step " << n;
        ++n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusHintSteps,
    ::testing::Values(
        HintCase{"HoverAndLeave", {{Step::Hover, "Open Model", "Open Model"}, {Step::Hover, "", ""}}},
        // The pointer rests on the button; the command runs without a dialog.
        HintCase{"CommandRunUnderThePointer",
                 {{Step::Hover, "Save Model", "Save Model"}, {Step::Done, "Save Model", ""}}},
        // A dialog takes the pointer away and hands it back to the button when it closes.
        HintCase{"DialogHandsThePointerBack",
                 {{Step::Hover, "Open Model", "Open Model"},
                  {Step::Hover, "", ""},
                  {Step::Done, "Open Model", ""},
                  {Step::Hover, "Open Model", ""}}},
        HintCase{"LeavingAndComingBackShowsItAgain",
                 {{Step::Hover, "Open Model", "Open Model"},
                  {Step::Done, "Open Model", ""},
                  {Step::Hover, "", ""},
                  {Step::Hover, "Open Model", "Open Model"}}},
        HintCase{"AnotherItemShowsAtOnce",
                 {{Step::Done, "Open Model", ""},
                  {Step::Hover, "Save Model", "Save Model"},
                  {Step::Hover, "Open Model", "Open Model"}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zentaro
