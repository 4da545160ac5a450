/*
 * Tests the collector that verification rules write to, using it directly and through script calls
 * by member name. Lines, counts and callbacks are checked together, since the counted methods,
 * Writeln and Write treat them differently. Further tests cover the options at creation and after
 * loading them from a model, the comparison of names, and the members offered to scripts. Most
 * need no model; the last one checks that asking for a verification without one fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "project/verify/CheckedModel.h"
#include "support/DispatchCalls.h"

// The verification collector: lines, counts, the watcher and the options taken from a model.
namespace zentaro::testing {
namespace {

TEST(TVerify, CountedLinesGoToTheWatcherAfterTheyAreAdded) {
    TVerify v;
    StringList seen;
    // Records how many lines exist at the moment of the call, which tells whether the watcher ran
    // before or after the line was added.
    v.OnWriteln = [&](TVerify& sender, const std::string& text) {
        seen.push_back(text + " @" + std::to_string(sender.Lines.size()));
    };
    // An empty text still makes a line and counts as an error.
    v.AddError("");
    v.AddWarning("w");
    v.AddHint("h");
    v.Writeln("plain");  // the watcher sees it before it is added

    EXPECT_EQ(v.Lines, (StringList{"Errors - ", "Warnings - w", "Hints - h", "plain"}));
    // "h" is seen with three lines, its own included; "plain" is seen with three as well, because
    // it becomes the fourth only afterwards.
    EXPECT_EQ(seen, (StringList{"Errors -  @1", "Warnings - w @2", "Hints - h @3", "plain @3"}));
    EXPECT_EQ(v.ErrorCount, 1);
    EXPECT_EQ(v.WarningCount, 1);
    EXPECT_EQ(v.HintCount, 1);
}

TEST(TVerify, WriteStartsNewLinesAtItsBreaks) {
    TVerify v;
    std::string written;
    // Keeps the last text alone. The watcher receives it as passed in, with its line break, not
    // split into lines.
    v.OnWrite = [&](TVerify&, const std::string& text) { written = text; };
    v.Writeln("first");
    v.Write("two\r\nlines");
    v.Write("");
    // A break at the end opens no further empty line, and the empty text before it added none, so
    // four lines remain.
    v.Write("last\n");

    EXPECT_EQ(v.Lines, (StringList{"first", "two", "lines", "last"}));
    EXPECT_EQ(written, "last\n");
    EXPECT_EQ(v.ErrorCount + v.WarningCount + v.HintCount, 0);
}

TEST(TVerify, ClearResetsCountsAndLines) {
    TVerify v;
    bool cleared = false;
    // Looks at the collector from inside the callback, so it holds only if the lines are emptied
    // before OnClear is called.
    v.OnClear = [&](TVerify& sender) { cleared = sender.Lines.empty() && sender.ErrorCount == 0; };
    v.AddError("e");
    v.AddHint("h");
    v.ErrorCount = 0;  // a script may set a count; the lines stay
    EXPECT_EQ(v.Lines.size(), 2u);
    v.Clear();
    EXPECT_TRUE(cleared);
    // This count was not reset by hand, unlike ErrorCount, so its zero must come from Clear.
    EXPECT_EQ(v.HintCount, 0);
}

TEST(TVerify, OptionsAtCreationAndLoadedFromTheModel) {
    TVerify v;
    EXPECT_TRUE(v.BasicVerification);
    EXPECT_FALSE(v.ErdChecks || v.DfdChecks || v.DfdAgainstErd || v.DuplicateRelations || v.DuplicateEntities ||
                 v.ShowWarnings || v.ShowHints || v.CheckPkConstraint);
    EXPECT_TRUE(v.CheckDuplFKConstraints);

    TestProject p;
    p.model.Checks = {.lValidBasic = false,
                      .lValidDFD = true,
                      .lValidERD = false,
                      .lValidErdDfd = true,
                      .ValidWarning = false,
                      .ValidHint = true,
                      .ValidDuplRel = true,
                      .ValidDuplEnt = false};
    v.Model = &p.model;
    // Both are set against their values at creation, so LoadOptions would be caught if it reset
    // them.
    v.CheckPkConstraint = true;
    v.CheckDuplFKConstraints = false;
    v.LoadOptions();
    EXPECT_FALSE(v.BasicVerification);
    EXPECT_TRUE(v.DfdChecks);
    EXPECT_FALSE(v.ErdChecks);
    EXPECT_TRUE(v.DfdAgainstErd);
    EXPECT_FALSE(v.ShowWarnings);
    EXPECT_TRUE(v.ShowHints);
    EXPECT_TRUE(v.DuplicateRelations);
    EXPECT_FALSE(v.DuplicateEntities);
    EXPECT_TRUE(v.CheckPkConstraint);  // not among the model's options
    EXPECT_FALSE(v.CheckDuplFKConstraints);
}

TEST(TVerify, SameNameIgnoresCaseAndSurroundingBlanks) {
    // The bytes are the capital and small form of one accented letter in Windows-1250, so ignoring
    // case must reach beyond ASCII. Blanks inside a name still count, as the next line shows.
    EXPECT_TRUE(TVerify::SameName(" Objedn\xC1vka ", "objedn\xE1vka"));
    EXPECT_FALSE(TVerify::SameName("Order", "Or der"));
}

TEST(TVerify, ScriptMembersInTheirOrder) {
    TVerify v;
    EXPECT_EQ(v.GetInterfaceName(), "IVerification");
    std::vector<std::string> names;
    for (const MemberRecord& record : TVerify::ClassMembers().Records()) {
        names.push_back(record.spelling);
    }
    // Takes the last 13 names, leaving out whatever the class lists before them. A member added at
    // the end shifts this window, so the number and the list must change together.
    const std::vector<std::string> own(names.end() - 13, names.end());
    EXPECT_EQ(own, (std::vector<std::string>{"Clear", "Writeln", "Write", "VerifyBasic", "AddError", "AddWarning",
                                             "AddHint", "CountErrors", "CountWarnings", "CountHints",
                                             "BasicVerification", "CheckPkConstraint", "CheckDuplFKConstraints"}));
}

TEST(TVerify, ScriptCallsByMemberName) {
    TVerify v;
    ASSERT_TRUE(CallProcedure(v, "AddError", {Variant::FromString("")}).Succeeded());
    ASSERT_TRUE(CallProcedure(v, "Write", {Variant::FromString("a\r\nb")}).Succeeded());
    EXPECT_EQ(v.Lines, (StringList{"Errors - ", "a", "b"}));
    EXPECT_EQ(GetProp(v, "CountErrors").value.AsInt(), 1);

    // A script may overwrite the count, but this removes no lines: all three written above are
    // still there.
    ASSERT_TRUE(PutProp(v, "CountErrors", Variant::FromI4(0)).Succeeded());
    EXPECT_EQ(v.ErrorCount, 0);
    EXPECT_EQ(v.Lines.size(), 3u);

    // Pairs each script name with its field, so a name bound to the wrong flag is noticed.
    // Flipping the current value makes the check work whatever the default is.
    for (const auto& [name, flag] : {std::pair{"BasicVerification", &TVerify::BasicVerification},
                                     std::pair{"CheckPkConstraint", &TVerify::CheckPkConstraint},
                                     std::pair{"CheckDuplFKConstraints", &TVerify::CheckDuplFKConstraints}}) {
        const bool before = v.*flag;
        ASSERT_TRUE(PutProp(v, name, Variant::FromBool(!before)).Succeeded()) << name;
        EXPECT_EQ(v.*flag, !before) << name;
        EXPECT_EQ(GetProp(v, name).value.AsBool(), !before) << name;
    }
}

TEST(TVerify, VerificationWithoutModelIsTheScriptsError) {
    TVerify v;
    // The failure reaches the script as an error with a text and the member's name in capitals,
    // and it leaves no line in the collector.
    ExpectScriptError(CallProcedure(v, "VerifyBasic", {}), "There is no model to verify.", "VERIFYBASIC");
    EXPECT_TRUE(v.Lines.empty());
}

}  // namespace
}  // namespace zentaro::testing
