/*
 * Checks that the cache returns the same scanned program for the same text and delimiter, that a
 * scanning fault is stored in the program next to the tokens found before it, and that a program
 * outlives its removal from the cache while a caller holds it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "generator/calc/CalcFunctionTable.h"
#include "generator/calc/CalcProgram.h"

namespace zentaro::testing {
namespace {

TEST(ProgramCache, ATextIsScannedOncePerDelimiter) {
    CalcProgramCache cache;
    const CalcFunctionTable& functions = CalcFunctionTable::Builtin();
    const auto quoted = cache.Get("'a' + b", '\'', functions);
    EXPECT_EQ(cache.Get("'a' + b", '\'', functions), quoted);
    ASSERT_FALSE(quoted->fault.has_value());
    EXPECT_EQ(quoted->tokens.front().kind, CalcTokenKind::String);
    EXPECT_EQ(quoted->tokens[2].text, "B") << "variable names are stored upper-cased";

    // Under another delimiter the apostrophe is no quote.
    const auto other = cache.Get("'a' + b", '"', functions);
    // The very first character is already at fault, which is why no token is kept.
    ASSERT_TRUE(other->fault.has_value());
    EXPECT_EQ(*other->fault, "Error ");
    EXPECT_TRUE(other->tokens.empty());
}

TEST(ProgramCache, AFaultKeepsTheTokensBeforeIt) {
    CalcProgramCache cache;
    const auto program = cache.Get("1 + 2..3", '\'', CalcFunctionTable::Builtin());
    // The tokens are 1 and +; the misspelled 2..3 adds none.
    ASSERT_EQ(program->tokens.size(), 2u);
    EXPECT_EQ(program->fault, "Mis-spelled number.");
    EXPECT_EQ(cache.Get("(1", '\'', CalcFunctionTable::Builtin())->fault, "Right bracket is missing.");
}

TEST(ProgramCache, AForgottenProgramStaysUsableWhileHeld) {
    CalcProgramCache cache;
    const CalcFunctionTable& functions = CalcFunctionTable::Builtin();
    const auto held = cache.Get("x + 1", '\'', functions);
    // These texts are all distinct and differ from "x + 1", so together with it they exceed the
    // limit by one.
    for (size_t i = 0; i < CalcProgramCache::kMaxEntries; ++i) {
        cache.Get(std::to_string(i), '\'', functions);
    }
    EXPECT_EQ(held->tokens.size(), 4u);
    EXPECT_EQ(held->tokens[0].text, "X");
    // The first program is still held, so its address cannot be reused and a different pointer
    // proves a new scan.
    EXPECT_NE(cache.Get("x + 1", '\'', functions), held) << "scanned again after the cache was emptied";
}

}  // namespace
}  // namespace zentaro::testing
