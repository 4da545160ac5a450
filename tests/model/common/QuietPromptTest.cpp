/*
 * Checks the prompt that answers without a user, and the scope object that puts a prompt in place
 * for a time. QuietPrompt stores each text and picks its answer from the buttons offered.
 * PromptStandIn publishes its prompt through the shared Current(), so scopes must end in reverse
 * order of their creation.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "model/common/PromptStandIn.h"
#include "model/common/QuietPrompt.h"
#include "support/ServiceFakes.h"

using namespace zentaro;
using namespace zentaro::testing;

TEST(QuietPrompt, KeepsEveryTextAndAnswersWhatChangesNothing) {
    // Cancel is the answer wherever it is offered; YesNo has no Cancel and gets No, and a lone Ok
    // gets Ok.
    const std::pair<PromptButtons, PromptAnswer> cases[] = {
        {PromptButtons::Ok, PromptAnswer::Ok},
        {PromptButtons::Cancel, PromptAnswer::Cancel},
        {PromptButtons::YesNo, PromptAnswer::No},
        {PromptButtons::YesNoCancel, PromptAnswer::Cancel},
        {PromptButtons::YesNoCancelAll, PromptAnswer::Cancel},
        {PromptButtons::OkCancel, PromptAnswer::Cancel},
    };
    QuietPrompt quiet;
    for (const auto& [buttons, answer] : cases) {
        EXPECT_EQ(quiet.Ask("question " + std::to_string(static_cast<int>(buttons)), PromptIcon::Question, buttons),
                  answer);
    }
    quiet.ShowError("failed");
    ASSERT_EQ(quiet.Messages().size(), std::size(cases) + 1);
    // The text is built from the enum's number, so this relies on PromptButtons::Ok being 0.
    EXPECT_EQ(quiet.Messages().front(), "question 0");
    EXPECT_EQ(quiet.Messages().back(), "failed");
}

TEST(PromptStandIn, NestedScopesBringBackTheOneTheyReplaced) {
    EXPECT_EQ(PromptStandIn::Current(), nullptr);
    QuietPrompt outer;
    FakeUiPrompt inner;
    {
        const PromptStandIn outerScope(outer);
        EXPECT_EQ(PromptStandIn::Current(), &outer);
        {
            const PromptStandIn innerScope(inner);
            EXPECT_EQ(PromptStandIn::Current(), &inner);
        }
        EXPECT_EQ(PromptStandIn::Current(), &outer);
        // Left by an exception, a scope still restores the one before it.
        EXPECT_THROW(
            {
                const PromptStandIn innerScope(inner);
                throw std::runtime_error("failed");
            },
            std::runtime_error);
        EXPECT_EQ(PromptStandIn::Current(), &outer);
    }
    EXPECT_EQ(PromptStandIn::Current(), nullptr);
}
