/*
 * Checks the script engine from the side of its host: loading text, calling functions, offering
 * named objects, reporting errors and limiting run time. Failures come back in different ways: bad
 * script text makes LoadScript return false and shows a box or calls the error handler, while a
 * missing function is thrown as an exception. The clock is a manual one, so the tests of time move
 * it themselves and do not wait. The last two tests work on the throttled pump and the run timer
 * directly, without an engine.
 */
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "model/common/Text.h"

namespace zentaro::testing {
namespace {

TEST(ScriptHost, AnEmptyTextParsesWithoutTheEngineAndHasNoMain) {
    HostFixture f;
    auto engine = f.Engine();
    EXPECT_TRUE(engine->LoadScript(""));
    EXPECT_TRUE(engine->ScriptLoaded());
    Variant result;
    // FAIL returns from the test without throwing, so it cannot be mistaken for the expected
    // exception. Main is quoted in its message and other names are not.
    try {
        engine->RunMain("", result);
        FAIL() << "no Main";
    } catch (const EScriptingError& e) {
        EXPECT_STREQ(e.what(), "The method \"Main\" was not found in the script...");
    }
    try {
        engine->CallMethod("Missing", {}, result);
        FAIL() << "no Missing";
    } catch (const EScriptingError& e) {
        EXPECT_STREQ(e.what(), "The method Missing was not found in the script...");
    }
    // A missing function is left to the caller to report; the engine shows no box of its own.
    EXPECT_TRUE(f.prompt.shown.empty());
}

struct HostLanguageCase {
    const char* name;
    bool runs;
};

class ScriptLanguageNames : public ::testing::TestWithParam<HostLanguageCase> {};

TEST_P(ScriptLanguageNames, FindTheEngineOrAreNotSupported) {
    HostFixture f;
    TRecorder recorder;
    auto engine = f.Engine(GetParam().name);
    EXPECT_EQ(engine->Initialized(), GetParam().runs);
    // The object has to be added before LoadScript, because loading also runs the top-level
    // statements and the script calls r there. Adding it to an engine without a language does no
    // harm.
    engine->AddNamedItem("r", recorder.GetDispatch(), false);
    Variant result;
    EXPECT_EQ(engine->LoadScript("r.Note('ran');"), GetParam().runs);
    EXPECT_EQ(recorder.notes.size(), GetParam().runs ? 1u : 0u);
    if (GetParam().runs) {
        EXPECT_TRUE(f.prompt.shown.empty());
    } else {
        // LoadScript has already shown the box for the unsupported language, so this second
        // failure is thrown and the count below stays at one.
        EXPECT_THROW(engine->ExecuteMethod("Main", result), EScriptingError) << "a call is refused";
        ASSERT_EQ(f.prompt.shown.size(), 1u) << "one box per engine";
        EXPECT_EQ(f.prompt.shown[0].text, Format("Scriping language %s is not supported.", GetParam().name));
        EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Error);
        EXPECT_EQ(f.prompt.shown[0].buttons, PromptButtons::Cancel);
    }
}

// The second and third rows show that surrounding spaces and letter case in a language name are
// ignored.
INSTANTIATE_TEST_SUITE_P(Names, ScriptLanguageNames,
                         ::testing::Values(HostLanguageCase{"JScript", true}, HostLanguageCase{" javascript ", true},
                                           HostLanguageCase{"JAVASCRIPT", true}, HostLanguageCase{"VBScript", false},
                                           HostLanguageCase{"PerlScript", false}, HostLanguageCase{"", false}));

// Adding a taken name is no error: all four items are kept, so Count is 4, but a lookup stops at
// the first match after trimming and ignoring case. The third item is spelled exactly as in the
// script, and still the call reaches the first.
TEST(ScriptHost, NamedItemsTheFirstOfANameWinsAndANilObjectIsNull) {
    HostFixture f;
    TRecorder first;
    TRecorder second;
    auto engine = f.Engine();
    engine->AddNamedItem(" Log ", first.GetDispatch(), false);
    engine->AddNamedItem("log", second.GetDispatch(), false);
    engine->AddNamedItem("Log", second.GetDispatch(), false);
    engine->AddNamedItem("Nothing", DispatchHandle(), false);
    // The comparison is strict, so an empty handle has to arrive as null; undefined would record
    // "false".
    ASSERT_TRUE(engine->LoadScript("Log.Note(String(Nothing === null));"));
    EXPECT_EQ(first.notes, std::vector<std::string>{"true"});
    EXPECT_TRUE(second.notes.empty());
    EXPECT_EQ(engine->Items().Count(), 4);
    EXPECT_EQ(engine->Items().IndexOfName("LOG"), 0);
    EXPECT_EQ(engine->Items().FindInterface("nothing"), DispatchHandle());
}

TEST(ScriptHost, CallMethodPassesArgumentsInOrderAndAnswersTheResult) {
    HostFixture f;
    auto engine = f.Engine();
    ASSERT_TRUE(engine->LoadScript("function F(a, b) { return typeof a + a + ',' + b; }"));
    Variant result;
    const std::vector<Variant> args{Variant::FromI4(1), Variant::FromString("a")};
    EXPECT_EQ(engine->CallMethod("F", args, result), DispStatus::Ok);
    // With a = 1 and b = 'a' the sum builds "number", "number1", "number1," and "number1,a".
    // Swapped arguments would give "stringa,1", so both order and types are checked.
    EXPECT_EQ(result, Variant::FromString("number1,a"));
    DispId id = 0;
    EXPECT_EQ(engine->GetMethodDispId("F", id), DispStatus::Ok);
    EXPECT_EQ(engine->GetMethodDispId("f", id), DispStatus::MemberNotFound) << "script names keep their case";
    // The failed lookup overwrites the id found just before, so a caller cannot go on with a stale
    // one.
    EXPECT_EQ(id, kDispIdUnknown);
}

TEST(ScriptHost, ASyntaxErrorShowsItsOneBasedLineButKeepsItFromZero) {
    HostFixture f;
    auto engine = f.Engine();
    EXPECT_FALSE(engine->LoadScript("}"));
    EXPECT_FALSE(engine->ScriptLoaded());
    EXPECT_EQ(engine->ErrorLine(), 0);
    EXPECT_EQ(engine->ErrorColumn(), 0);
    EXPECT_EQ(engine->ErrorSource(), "JScript compilation error");
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    const std::string& box = f.prompt.shown[0].text;
    EXPECT_EQ(box, "Source: JScript compilation error\r\nDescription: " + engine->ErrorDescription() + "\r\nLine 1");
    EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Error);
}

TEST(ScriptHost, WithAnErrorHandlerThereIsNoBox) {
    HostFixture f;
    auto engine = f.Engine();
    std::vector<std::string> seen;
    engine->OnScriptError = [&](TScriptEngine& sender, const std::string& source, const std::string& description,
                                int32_t line, int32_t column) {
        EXPECT_EQ(&sender, engine.get());
        seen.push_back(Format("%s|%s|%d|%d", source.c_str(), description.c_str(), line, column));
    };
    Variant result;
    engine->RunMethod("var a;\nfunction Go() {\n  throw new Error('broken');\n}", "Go", result);
    // The handler gets the line counted from zero, so the throw on the third line arrives as 2,
    // and the column is -1 for this error. Comparing the whole vector also proves that the handler
    // ran once.
    EXPECT_EQ(seen, std::vector<std::string>{"JScript runtime error|broken|2|-1"});
    EXPECT_TRUE(f.prompt.shown.empty());
    EXPECT_EQ(engine->ErrorDescription(), "broken");
    EXPECT_FALSE(engine->ScriptLoaded()) << "RunMethod parses without setting it";
}

TEST(ScriptHost, TheTimeLimitComesFromTheSettingsAndAStoppableRunHasNone) {
    HostFixture f;
    f.settings.ScriptTimeLimit = 1;
    // Every reading moves the clock by half a second, so a few readings pass the limit of one
    // second and the endless loop ends without real waiting.
    f.clock.step = 0.5;
    auto engine = f.Engine();
    EXPECT_FALSE(engine->LoadScript("while (true) {}"));
    EXPECT_EQ(engine->ErrorDescription(), "The script ran longer than 1 seconds and was stopped.");
    // This engine shares the stepping clock, so a limit still in force would end the loop after a
    // few readings, long before its million rounds.
    TScriptEngine stoppable(f.context, "JScript", {.timeLimit = false, .stop = nullptr});
    EXPECT_TRUE(stoppable.LoadScript("for (var i = 0; i < 1000000; i++) {}"));
}

// A run's log lines let the window's events through at the first line and then once per interval,
// however many lines come between.
TEST(ScriptHost, AThrottledPumpRunsAtTheFirstCallAndThenOncePerInterval) {
    ManualScriptClock clock;
    int pumped = 0;
    const std::function<void()> pump = ThrottledPump(
        clock, [&] { ++pumped; }, 0.04);
    // The interval counts from the last pump: 10.05 is 0.05 after the one at 10.0 and pumps, 10.07
    // is 0.02 later and does not. The long gap before 11.0 brings one pump, with no catching up
    // for the intervals missed.
    const struct {
        double at;
        int pumpedSoFar;
    } calls[] = {{10.0, 1}, {10.01, 1}, {10.03, 1}, {10.05, 2}, {10.07, 2}, {11.0, 3}};
    for (const auto& call : calls) {
        clock.now = call.at;
        pump();
        EXPECT_EQ(pumped, call.pumpedSoFar) << call.at;
    }
    // An empty pump gives an empty function back, so a caller can test the result before calling
    // it.
    EXPECT_FALSE(ThrottledPump(clock, {}, 0.04)) << "no pump, nothing to call";
}

// The run timer against a limit of 10 s: member calls of a short run read no clock; time inside
// members never counts once it is asked for, so no run ends before its limit of script time, and one
// that passes it ends within half a limit past it.
TEST(ScriptHost, TheRunTimerEndsARunPastItsLimitWithinHalfALimitAndNeverBefore) {
    ManualScriptClock clock;
    int readings = 0;
    clock.onReading = [&] { ++readings; };
    ScriptRunTimer timer(clock);
    const auto script = [&](double seconds) { clock.now += seconds; };
    // Plays a call from the script into the host: the time between EnterProgram and LeaveProgram
    // belongs to the member and must not count against the script.
    const auto member = [&](double seconds) {
        timer.EnterProgram();
        clock.now += seconds;
        timer.LeaveProgram();
    };

    timer.EnterScript();
    for (int i = 0; i < 1000; ++i) {
        member(0.001);
    }
    EXPECT_FALSE(timer.Exceeds(10));
    // A thousand calls enter and leave the program without reading the clock; this works because
    // exact accounting starts with the first Exceeds.
    EXPECT_EQ(readings, 2) << "the run's start and the one check";
    timer.LeaveScript();

    struct Case {
        const char* what;
        double memberSeconds;  // at each of 100 steps of a tenth of a second of script time
    };
    for (const Case& one : {Case{"script alone", 0}, Case{"members one second a step", 1},
                            Case{"members a thousand seconds a step", 1000}}) {
        SCOPED_TRACE(one.what);
        // The same timer serves every case and the clock is not set back, so EnterScript has to
        // start the count afresh. Otherwise the time of the previous case would end this one too
        // early.
        timer.EnterScript();
        double scriptTime = 0;
        while (!timer.Exceeds(10)) {
            // A quarter of the limit is 2.5 s, hence 12.5, and 0.25 more leaves room for the step
            // of 0.1 s. This is tighter than the half limit promised, which would be 15 s.
            ASSERT_LT(scriptTime, 12.5 + 0.25) << "ends within half a limit past it (a quarter and a step)";
            script(0.1);
            scriptTime += 0.1;
            member(one.memberSeconds);
        }
        EXPECT_GT(scriptTime, 10.0) << "never before its limit";
        timer.LeaveScript();
    }
}

}  // namespace
}  // namespace zentaro::testing
