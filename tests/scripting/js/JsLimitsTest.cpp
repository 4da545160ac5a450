#include <gtest/gtest.h>

#include <future>
#include <string>
#include <utility>
#include <vector>

#include "JsFixture.h"
#include "TestWriter.h"
#include "support/ThreadCpuTime.h"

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
// backtracking, every level of JSON nesting and every part of a long text that a trim or JSON's
// quoting walks over. Here a hundredth of a second passes at every reading of the clock: each
// script sets up in fewer readings than the limit allows and its last call would run on for many
// more.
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
        {"trim of a text of whitespace", "' '.repeat(1e6).trim();"},
        {"trim of a text of whitespace from its end", "('x' + ' '.repeat(1e6)).trim();"},
        {"JSON of a long text", "JSON.stringify('x'.repeat(2e7));"},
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

// With a real clock, every run ends within half its limit past it, and a stop pressed meanwhile
// (in the window's events, which a run lets through) within half a limit of the press:
// searches of a long text for a long one (a single one of these took seconds, checked nowhere),
// steps that each take long, comparing or joining texts of megabytes (checked only every so
// many thousand steps), case conversion of millions of letters and case-insensitive patterns of
// thousands of whole-plane classes (each one step of the engine's for minutes). The runs go side
// by side, each in an engine of its own on a thread of its own, and the clock of each, the engine's
// and the test's, is the processor time of that thread: a busy machine slows a run down but does
// not make it seem longer.
// Under AddressSanitizer the engine's conversion tables run many times slower than shipped, and
// their parts between two checks of the clock with them: the case conversions' times are measured
// in the optimised build only.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTARO_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(ZENTARO_TEST_ASAN)
#define ZENTARO_TEST_ASAN 1
#endif
#ifdef ZENTARO_TEST_ASAN
constexpr bool kConversionsTimed = false;
#else
constexpr bool kConversionsTimed = true;
#endif

// The processor time of the thread that made it.
class ThreadCpuScriptClock final : public ScriptClock {
public:
    double Seconds() const override { return time_.Seconds(); }

private:
    ThreadCpuTime time_;
};

TEST(ScriptLimits, EveryRunEndsWithinHalfALimitPastItsLimitOrAStopInTheProcessorTimeOfItsThread) {
    constexpr int kLimit = 2;
    const std::string texts = "var s = 'a'.repeat(2e6), t = 'a'.repeat(2e4) + 'b';";
    const std::string huge = "var a = 'x'.repeat(8e6) + 'a', b = 'x'.repeat(8e6) + 'b';";
    // Letters beyond ASCII already in the case asked for, which the engine looks up one by one
    // through the whole of its tables (a single conversion of such a text outlasts the limit and
    // its half, while making the text takes a moment); classes of the whole plane, each
    // canonicalised character range by range.
    const auto letters = [](const char* escape, const char* count) {
        return std::string("var s = '") + escape + "'.repeat(" + count + ");";
    };
    const std::string classes = "var p = '[\\\\u0000-\\\\uffff]'.repeat(10000);";
    struct Case {
        const char* what;
        std::string code;
        // Seconds after the script's call of o.Hook() when the window's Stop is pressed; -1: never.
        // A run to be stopped has a limit far off, so that only the stop can end it however slowly
        // it sets up on a loaded machine.
        double stopAfter = -1;
    };
    const Case cases[] = {
        {"indexOf", texts + "for (;;) s.indexOf(t);"},
        {"lastIndexOf", texts + "for (;;) s.lastIndexOf(t);"},
        {"split", texts + "for (;;) s.split(t);"},
        {"replace", texts + "for (;;) s.replace(t, '');"},
        {"comparison", huge + "for (;;) a < b;"},
        {"concatenation", huge + "for (;;) a + b;"},
        {"toUpperCase", letters("\\u010c", "6e6") + "for (;;) s.toUpperCase();"},
        {"toLowerCase of Cyrillic", letters("\\u0461", "6e6") + "for (;;) s.toLowerCase();"},
        {"toLocaleUpperCase of Cyrillic", letters("\\u04c1", "6e6") + "for (;;) s.toLocaleUpperCase();"},
        {"toLocaleLowerCase", letters("\\u010d", "6e6") + "for (;;) s.toLocaleLowerCase();"},
        {"case-insensitive pattern", classes + "for (;;) new RegExp(p, 'i');"},
        {"stop during a case conversion", letters("\\u0460", "6e6") + "o.Hook(); for (;;) s.toUpperCase();", 0.3},
        {"stop during a pattern's compilation", classes + "o.Hook(); for (;;) new RegExp(p, 'i');", 0.3},
    };
    // For each run its error and its seconds: from its start, or from when its Stop was due.
    std::vector<std::future<std::pair<std::string, double>>> runs;
    for (const Case& one : cases) {
        runs.push_back(std::async(std::launch::async, [&one] {
            const ThreadCpuScriptClock clock;
            const double start = clock.Seconds();
            const auto seconds = [&clock, start] { return clock.Seconds() - start; };
            auto stop = std::make_shared<ScriptStopSignal>();
            double hooked = -1;
            TTestWriter marker;
            marker.hook = [&] { hooked = seconds(); };
            const auto pressStop = [&] {
                if (one.stopAfter >= 0 && hooked >= 0 && seconds() >= hooked + one.stopAfter) {
                    stop->Request();
                }
            };
            const int limit = one.stopAfter >= 0 ? 60 : kLimit;
            const auto engine = js::CreateJsLanguage({"JScript", &clock, {limit, size_t{1} << 30}, stop, pressStop});
            engine->AddNamedObject("o", marker.GetDispatch(), false);
            engine->Load(one.code, "script");
            const double from = one.stopAfter >= 0 ? hooked + one.stopAfter : 0;
            return std::pair(engine->LastError().description, seconds() - from);
        }));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const auto [error, seconds] = runs[i].get();
        const bool timed = kConversionsTimed || c.code.find("Case()") == std::string::npos;
        if (c.stopAfter >= 0) {
            EXPECT_EQ(error, "The script was stopped.");
            EXPECT_TRUE(!timed || seconds < kLimit / 2.0) << seconds;
        } else {
            EXPECT_EQ(error, "The script ran longer than 2 seconds and was stopped.");
            EXPECT_TRUE(!timed || seconds < kLimit * 1.5) << seconds;
        }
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

// A stop pressed before the run's engine is made (the window's events run at the start of a run)
// stops the run, not the making of the engine.
TEST(ScriptLimits, AStopRequestedBeforeTheEngineIsMadeStopsItsFirstRun) {
    auto signal = std::make_shared<ScriptStopSignal>();
    signal->Request();
    JsFixture f;
    f.engine = f.Make({}, signal);
    EXPECT_EQ(f.Failure("var i = 0; while (true) { i++; }").description, "The script was stopped.");
    EXPECT_EQ(f.reported.size(), 1u);
}

// A stop asked at any moment of a run ends it with one report and no other error: while its
// engine is made, while an object is named, while the script loads, while its function is looked
// up, when it is called and during its call. The stop comes at each reading of the clock in turn
// (the engine reads it at every entry and check, and the watchdog's ticks add checks of their own)
// until a run reads it no more, and last from inside the call. The function is a member's, which
// runs no step of script code before or after it.
TEST(ScriptLimits, AStopAtAnyMomentOfARunEndsItWithOneReport) {
    // The stop at the given reading of the clock, or (0) from inside the call; whether it came.
    const auto runStoppedAt = [](int at, int& hooked) {
        JsFixture f;
        auto signal = std::make_shared<ScriptStopSignal>();
        int readings = 0;
        f.clock.onReading = [&] {
            if (++readings == at) {
                signal->Request();
            }
        };
        f.engine = f.Make({}, signal);
        TTestWriter writer;
        writer.hook = [&] {
            ++hooked;
            if (at == 0) {
                signal->Request();
            }
        };
        f.Name("o", writer);
        const bool loaded = f.engine->Load("var t = o.Hook;", "script");
        const bool found = loaded && f.engine->HasFunction("t");
        const bool called = found && f.engine->CallFunction("t", {}, nullptr);
        if (!signal->Requested()) {
            // No reading was left for the stop: the run called its function and ended.
            EXPECT_TRUE(called);
            EXPECT_TRUE(f.reported.empty());
            return false;
        }
        EXPECT_FALSE(called);
        EXPECT_EQ(f.engine->LastError().description, "The script was stopped.");
        EXPECT_EQ(f.reported.size(), 1u);
        EXPECT_TRUE(f.reported.empty() || f.reported[0].description == "The script was stopped.");
        return true;
    };
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        ASSERT_LT(at, 100) << "the run never ended without a stop";
        int hooked = 0;
        if (!runStoppedAt(at, hooked)) {
            EXPECT_EQ(hooked, 1);
            break;
        }
    }
    SCOPED_TRACE("in the call");
    int hooked = 0;
    EXPECT_TRUE(runStoppedAt(0, hooked));
    EXPECT_EQ(hooked, 1);
}

}  // namespace
}  // namespace zentaro::testing
