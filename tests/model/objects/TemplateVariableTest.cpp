#include <gtest/gtest.h>

#include "model/objects/TTemplateVariable.h"

namespace zentaro::testing {
namespace {

TEST(TTemplateVariableTest, DeclaredVariablesAreFoundByTrimmedCaselessName) {
    TTemplateVariableList list;
    TTemplateVariable* first = list.AddVariable("OUTPUT", "Output file", TTemplateVariable::kText);
    TTemplateVariable* choice = list.AddVariable("\xC8\xC1ST", "Part", TTemplateVariable::kChoice);
    choice->Items = {{"one", 1}, {"two", 2}};
    choice->Value = Variant::FromI4(-1);

    EXPECT_EQ(first->Caption, "Output file");
    EXPECT_TRUE(first->Value.IsEmpty());
    EXPECT_TRUE(first->Items.empty());
    EXPECT_EQ(list.IndexOfName("  output "), 0);
    EXPECT_EQ(list.IndexOfName("\xE8\xE1st"), 1);  // Windows-1250 letters compare without case too
    EXPECT_EQ(list.FindByName("\xE8\xE1st"), choice);
    EXPECT_EQ(list.IndexOfName("input"), -1);
    EXPECT_EQ(list.FindByName("input"), nullptr);
    EXPECT_EQ(list.GetItem(2), nullptr);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.IndexOfName("OUTPUT"), -1);
}

TEST(TTemplateVariableTest, FirstOfTwoEqualNamesWins) {
    TTemplateVariableList list;
    list.AddVariable("n", "a", TTemplateVariable::kInteger);
    list.AddVariable("N", "b", TTemplateVariable::kBoolean);
    EXPECT_EQ(list.FindByName("N")->Caption, "a");
}

}  // namespace
}  // namespace zentaro::testing
