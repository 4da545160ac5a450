#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "JsFixture.h"
#include "TestWriter.h"

namespace zentaro::testing {
namespace {

TEST(ScriptLimits, TheStopFlagSetFromAMemberStopsAnEndlessLoop) {
    JsFixture f;
    TTestWriter writer;
    int ticks = 0;
    writer.hook = [&] {
        if (++ticks == 3) {
            f.engine->RequestStop();
        }
    };
    f.Name("o", writer);
    const ScriptErrorInfo e =
        f.Failure("while (true) { try { o.Hook(); for (var i = 0; i < 1000000; i++) {} } catch (e) {} }");
    EXPECT_EQ(e.description, "The script was stopped.");
    EXPECT_EQ(e.source, "JScript runtime error");
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(f.reported.size(), 1u);
}

TEST(ScriptLimits, TheTimeLimitStopsALoopThatNobodyCanStop) {
    JsFixture f({5, size_t{1} << 30});
    f.clock.step = 1;  // a second passes at every reading
    const ScriptErrorInfo e = f.Failure("while (true) {}");
    EXPECT_EQ(e.description, "The script ran longer than 5 seconds and was stopped.");
    ASSERT_EQ(f.reported.size(), 1u);
    EXPECT_EQ(f.Value("return 1;"), Variant::FromI4(1)) << "the next run counts afresh";
}

// Built-ins that work long in the engine's native code end with the time limit too: the limit is
// asked at their calls, property reads and writes, every step of a regular expression's
// backtracking and every level of JSON nesting. Here a hundredth of a second passes at every
// reading of the clock: each script sets up in fewer readings than the limit allows and its last
// call would run on for many more.
TEST(ScriptLimits, TheTimeLimitStopsLongBuiltIns) {
    struct Case {
        const char* what;
        const char* code;
    };
    const Case cases[] = {
        {"backtracking", "/^(a+)+$/.test('a'.repeat(22) + '!');"},
        {"join of a long array", "new Array(1e6).join('x');"},
        {"sort of a long sparse array", "var a = []; a.length = 1e5; a[0] = 1; a.sort();"},
        {"sort of a dense array", "var a = new Array(20001).join('x,').split(','); a.sort();"},
        {"callbacks skipped over holes", "var a = []; a[1e6] = 1; a.forEach(function () {});"},
        {"nested JSON",
         "var d = '['.repeat(900) + ']'.repeat(900); JSON.parse('[' + (d + ',').repeat(600) + d + ']');"},
        {"typed array from a sparse one", "var x = []; x[1e6] = 1; new Float64Array(x);"},
        {"split of a long text", "'x'.repeat(1e6).split('');"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JsFixture f({5, size_t{1} << 30});
        f.clock.step = 0.01;
        const ScriptErrorInfo e = f.Failure(c.code);
        EXPECT_EQ(e.description, "The script ran longer than 5 seconds and was stopped.");
        EXPECT_EQ(f.reported.size(), 1u);
        EXPECT_EQ(f.Value("return [1, 2].length;"), Variant::FromI4(2)) << "the engine goes on";
    }
}

// With the real clock and a limit of one second, every run ends within a few seconds past it (the
// bound leaves room for a loaded machine and the sanitizers; unchecked, these ran for minutes):
// searches of a long text for a long one (a single one of these took seconds, checked nowhere),
// and steps that each take long, comparing or joining texts of megabytes (checked only every so
// many thousand steps). The runs go side by side, each in an engine of its own.
TEST(ScriptLimits, EveryRunEndsWithinAFewSecondsPastItsLimitByTheRealClock) {
    const std::string texts = "var s = 'a'.repeat(2e6), t = 'a'.repeat(2e4) + 'b';";
    const std::string huge = "var a = 'x'.repeat(8e6) + 'a', b = 'x'.repeat(8e6) + 'b';";
    const std::pair<const char*, std::string> cases[] = {
        {"indexOf", texts + "for (;;) s.indexOf(t);"}, {"lastIndexOf", texts + "for (;;) s.lastIndexOf(t);"},
        {"split", texts + "for (;;) s.split(t);"},     {"replace", texts + "for (;;) s.replace(t, '');"},
        {"comparison", huge + "for (;;) a < b;"},      {"concatenation", huge + "for (;;) a + b;"},
    };
    using Clock = std::chrono::steady_clock;
    std::vector<std::future<std::pair<std::string, double>>> runs;
    for (const auto& one : cases) {
        runs.push_back(std::async(std::launch::async, [code = one.second] {
            const auto engine = js::CreateJsLanguage({"JScript", nullptr, {1, size_t{1} << 30}, nullptr});
            const Clock::time_point start = Clock::now();
            engine->Load(code, "script");
            return std::pair(engine->LastError().description,
                             std::chrono::duration<double>(Clock::now() - start).count());
        }));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        const auto [error, seconds] = runs[i].get();
        EXPECT_EQ(error, "The script ran longer than 1 seconds and was stopped.");
        EXPECT_LT(seconds, 4.0);
    }
}

// A single allocation larger than the heap's cap is refused at once.
TEST(ScriptLimits, TheHeapCapRefusesASingleLargeAllocation) {
    for (const char* code : {"new ArrayBuffer(64 * 1024 * 1024);", "'x'.repeat(2e7);"}) {
        SCOPED_TRACE(code);
        JsFixture f({60, size_t{8} << 20});
        EXPECT_EQ(f.Failure(code).description, "The script ran out of memory.");
    }
}

TEST(ScriptLimits, TimeInsideAMemberIsNotCounted) {
    JsFixture f({5, size_t{1} << 30});
    TTestWriter writer;
    writer.hook = [&] { f.clock.now += 1000; };
    f.Name("o", writer);
    EXPECT_EQ(f.Value("o.Hook(); for (var i = 0; i < 1000000; i++) {} o.Hook(); return i;"), Variant::FromI4(1000000));
}

TEST(ScriptLimits, ZeroMeansNoTimeLimit) {
    JsFixture f({0, size_t{1} << 30});
    f.clock.step = 1000;
    EXPECT_EQ(f.Value("for (var i = 0; i < 1000000; i++) {} return i;"), Variant::FromI4(1000000));
}

TEST(ScriptLimits, AStringDoubledWithoutEndStopsAtTheHeapCap) {
    JsFixture f({60, size_t{8} << 20});
    const ScriptErrorInfo e = f.Failure("var s = 'x'; while (true) { try { s = s + s; } catch (e) {} }");
    EXPECT_EQ(e.description, "The script ran out of memory.");
    EXPECT_EQ(f.reported.size(), 1u);
    EXPECT_EQ(f.Value("s = null; return 2;"), Variant::FromI4(2)) << "the engine goes on once memory is free";
}

TEST(ScriptLimits, DeepRecursionIsAScriptError) {
    JsFixture f;
    EXPECT_EQ(f.Failure("function f(n) { return f(n + 1) + 1; } f(0);").source, "JScript runtime error");
    // Through a member each level also recurses on the native stack.
    TTestWriter writer;
    f.Name("o", writer);
    const ScriptErrorInfo e = f.Failure("function g() { return o.Call(g); } g();");
    EXPECT_NE(e.description.find("RangeError"), std::string::npos) << e.description;
}

TEST(ScriptLimits, OneStopOfEnginesSharingTheSignalShowsOneMessage) {
    auto signal = std::make_shared<ScriptStopSignal>();
    JsFixture outer;
    outer.engine = outer.Make({}, signal);
    JsFixture inner;
    inner.engine = inner.Make({}, signal);
    TTestWriter stopper;
    stopper.hook = [&] { signal->Request(); };
    inner.Name("o", stopper);
    ASSERT_TRUE(inner.engine->Load("function spin() { o.Hook(); while (true) {} }", "script"));
    Variant spin;
    ASSERT_TRUE(inner.engine->Load("function get() { return spin; }", "script"));
    ASSERT_TRUE(inner.engine->CallFunction("get", {}, &spin));

    TTestWriter caller;
    outer.Name("o", caller);
    ASSERT_TRUE(outer.engine->Load("function t(f) { while (true) { try { o.Call(f); } catch (e) {} } }", "script"));
    EXPECT_FALSE(outer.engine->CallFunction("t", std::vector<Variant>{spin}, nullptr));
    EXPECT_EQ(outer.engine->LastError().description, "The script was stopped.");
    EXPECT_EQ(inner.reported.size() + outer.reported.size(), 1u);
}

}  // namespace
}  // namespace zentaro::testing
