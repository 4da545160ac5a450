/*
 * Follows the script's Log calls into two receivers: a TConsole that passes them to events, and a
 * TConsoleStringList that collects lines. The scripts call members by name, the engine picks the
 * overload, and the tests read what arrived as text. The function given to the console is counted
 * to see that it runs once for each call.
 */
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "scripting/objects/TConsole.h"
#include "scripting/objects/TConsoleStringList.h"

namespace zentaro::testing {
namespace {

// A log whose events record "writeln:<text>", "write:<text>", "clear", "save:<name>".
struct LogFixture : ObjectsFixture {
    // The handlers hold this fixture's address, so it must stay where it was built. Naming the log
    // makes it the script's global Log.
    LogFixture() {
        log.OnWrite = [this](TConsole&, const std::string& text) { events.push_back("write:" + text); };
        log.OnWriteln = [this](TConsole&, const std::string& text) { events.push_back("writeln:" + text); };
        log.OnClear = [this](TConsole&) { events.push_back("clear"); };
        log.OnSaveToFile = [this](TConsole&, const std::string& name) { events.push_back("save:" + name); };
        Name("Log", log);
    }
    // Declared before log, whose function counts in it.
    int pumped = 0;
    TConsole log{dates, [this] { ++pumped; }};
    std::vector<std::string> events;
};

struct LogCase {
    const char* call;
    const char* event;
};

class LogOverloads : public ::testing::TestWithParam<LogCase> {};

// Exactly one event and one pump are expected for each call, whatever the argument type. A date
// given to Log.Write is expected as a writeln event, unlike texts, numbers and booleans.
TEST_P(LogOverloads, WriteTheValueAndPumpOnce) {
    LogFixture f;
    // The call is a statement of its own, so the body returns 0 just to have a result.
    f.Value(std::string(GetParam().call) + "; return 0;");
    EXPECT_EQ(f.events, std::vector<std::string>{GetParam().event}) << GetParam().call;
    EXPECT_EQ(f.pumped, 1);
}

// The fake formatter writes a date as "day <OLE day number>"; 2001-02-03 is day 36925.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogOverloads,
    ::testing::Values(LogCase{"Log.Writeln('text')", "writeln:text"}, LogCase{"Log.Writeln(42)", "writeln:42"},
                      LogCase{"Log.Writeln(new Date(2001, 1, 3))", "writeln:day 36925"},
                      LogCase{"Log.Writeln(0.1 + 0.2)", "writeln:0.30000000000000004"},
                      LogCase{"Log.Writeln(-2.5)", "writeln:-2.5"}, LogCase{"Log.Writeln(true)", "writeln:true"},
                      LogCase{"Log.Writeln({ toString: function () { return 'obj'; } })", "writeln:obj"},
                      LogCase{"Log.Writeln()", "writeln:"}, LogCase{"Log.Write('a')", "write:a"},
                      LogCase{"Log.Write(7)", "write:7"}, LogCase{"Log.Write(1.5)", "write:1.5"},
                      LogCase{"Log.Write(false)", "write:false"},
                      LogCase{"Log.Write(new Date(2001, 1, 3))", "writeln:day 36925"}, LogCase{"Log.Clear()", "clear"},
                      LogCase{"Log.SaveToFile('out.log')", "save:out.log"}));

TEST(Log, WithoutEventsTheOutputIsDropped) {
    ObjectsFixture f;
    int pumped = 0;
    TConsole log(f.dates, [&] { ++pumped; });
    f.Name("Log", log);
    // No handler is set, so the four calls must pass without an error, and each still pumps.
    EXPECT_EQ(f.Error("Log.Writeln('x'); Log.Write(1); Log.Clear(); Log.SaveToFile('y')"), "<no error>");
    EXPECT_EQ(pumped, 4);
}

TEST(ConsoleStringList, KeepsTheLinesAsATextStreamWould) {
    ObjectsFixture f;
    // The empty braces give it no function to pump with.
    TConsoleStringList log(f.dates, {}, f.settings);
    f.Name("Log", log);
    // Write continues the open line, so 'a' and 'b' become "ab", while 'c' stands on its own line.
    // The empty text leaves no entry, and the line break inside the last text splits it into "d"
    // and "e".
    f.Value("Log.Write('a'); Log.Write('b'); Log.Writeln('c'); Log.Writeln(''); Log.Writeln('d\\r\\ne'); return 0;");
    EXPECT_EQ(log.Lines, (StringList{"ab", "c", "d", "e"}));
    f.Value("Log.SaveToFile('log.txt'); Log.Clear(); Log.Write('new'); return 0;");
    // The relative name leads to the fixture's temporary folder. The file was saved before Clear,
    // so it holds the former lines, each ended by CR LF, the last one too.
    EXPECT_EQ(ReadFile(f.Path("log.txt")), "ab\r\nc\r\nd\r\ne\r\n");
    EXPECT_EQ(log.Lines, StringList{"new"});
    EXPECT_NE(f.Error("Log.SaveToFile('missing/log.txt')").find("does not exist"), std::string::npos);
}

}  // namespace
}  // namespace zentaro::testing
