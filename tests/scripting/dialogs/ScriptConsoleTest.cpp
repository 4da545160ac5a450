/*
 * Drives a script console without a window: a fake view holds the script and the log as strings, a
 * fake file dialog hands back a chosen path, and a recording prompt answers questions from a
 * prepared list. A test puts text into the view, calls the console, then compares the boxes shown,
 * the file on disk and the modified mark. Answers and the chosen path have to be set before the
 * call that uses them, because the console asks while that call is still running. Boxes add up
 * over a whole test, so later checks count the earlier ones too.
 */
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/common/Text.h"
#include "project/files/TextFile.h"
#include "scripting/dialogs/ScriptConsole.h"
#include "scripting/dialogs/ScriptConsoleView.h"
#include "scripting/host/FileChooserFilter.h"
#include "scripting/host/HostFixture.h"
#include "scripting/objects/ObjectsFixture.h"
#include "support/TempFolder.h"
#include "support/ThreadCpuTime.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// Text reaches this view in two ways. The console goes through SetScriptText, which raises the
// change signal, while a test that assigns to script directly raises none and leaves the modified
// mark alone.
class FakeConsoleView : public ScriptConsoleView {
public:
    std::string ScriptText() const override { return script; }
    void SetScriptText(const std::string& text) override {
        script = text;
        // The text is stored before the signal goes out, so a handler that asks for ScriptText
        // sees the new text. A view without a handler is allowed.
        if (onTextSet) {
            onTextSet();
        }
    }
    void AppendLog(const std::string& text) override { log += text; }
    void ClearLog() override { log.clear(); }
    std::string LogText() const override { return log; }
    void StateChanged() override { ++stateChanges; }

    std::string script;
    std::string log;
    int stateChanges = 0;
    std::function<void()> onTextSet;  // the editor's change signal
};

// The members are built before the constructor body runs, so console exists when the change signal
// is tied to it, but ui and dates enter the context only after the console was constructed with
// it. The console comes last because it is constructed from the view and the inherited context.
struct ConsoleFixture : HostFixture {
    ConsoleFixture() {
        context.ui = &ui;
        context.dates = &dates;
        view.onTextSet = [this] { console.TextChanged(); };
    }

    // The user types into an empty console.
    void Type(const std::string& text) {
        // The text is appended, so a second call continues the script; the signal is raised by
        // hand because direct assignment gives none.
        view.script += text;
        console.TextChanged();
    }

    TempFolder dir;
    FakeScriptUi ui;
    FakeDateFormatter dates;
    FakeConsoleView view;
    // This console has no model. A test that needs one builds a second console on the same view,
    // and the view's change signal still goes to this one.
    ScriptConsole console{context, view, nullptr};
};

// The console runs the text as the user wrote it: a string keeps every character, and a model
// field that cannot hold one refuses it instead of keeping '?'.
TEST(ScriptConsole, RunsTheTextAsWrittenAndAModelFieldRefusesWhatItCannotHold) {
    ConsoleFixture f;
    TestProject p;
    p.model.TitleBlock.MODELNAME = "Orders";
    ScriptConsole console{f.context, f.view, &p.model};
    f.view.script =
        "function Main() {\n"
        "  var greeting = '\u041f\u0440\u0438\u0432\u0435\u0442';\n"
        "  Log.Writeln(greeting.length + ' ' + greeting.charCodeAt(0));\n"
        "  try { Model.ModelName = greeting; } catch (e) { Log.Writeln(e.message); }\n"
        "  Model.Author = '\u017elu\u0165';\n"
        "}\n";
    ASSERT_TRUE(console.Run());
    // The length is 6 because letters are counted, not the 12 bytes they take in UTF-8, and 1055
    // is the code of the first one, U+041F. The refusal is an ordinary exception, so the script
    // catches it and goes on to set Author.
    EXPECT_EQ(f.view.log,
              "6 1055\n"
              "The value given to ModelName holds characters that a model text cannot keep (the model keeps "
              "Windows-1250 text): \"??????\". Nothing was changed.\n");
    EXPECT_EQ(p.model.TitleBlock.MODELNAME, "Orders");
    // Both special letters exist in Windows-1250, as the bytes 9E and 9D, so the model holds four
    // bytes where the script's UTF-8 has six.
    EXPECT_EQ(p.model.TitleBlock.AUTHOR, "\x9Elu\x9D");
}

// Stop is a button of the console's window: while any script runs, the window's events go through
// every few hundredths of a second, and a Stop pressed there ends the run at once: an empty endless
// loop, a long regular expression, steps that each take long, long searches. The times are the
// processor time of the run's thread (a busy machine stretches the wall clock's); the bounds leave
// room for the sanitizers.
TEST(ScriptConsole, StopEndsAnyScriptAtOnceAndTheWindowTakesInputMeanwhile) {
    const ThreadCpuTime clock;
    // Three of the cases spend long stretches inside a single operation, where a check between
    // statements would come late. The expression can split its 40 letters in about 2^39 ways
    // before it fails, each comparison passes 4,000,000 equal characters first, and each search
    // tries nearly two million positions.
    const std::pair<const char*, const char*> cases[] = {
        {"an empty endless loop", "for (;;) {}"},
        {"backtracking", "/^(a+)+$/.test('a'.repeat(40) + '!');"},
        {"long comparisons", "var a = 'x'.repeat(4e6) + 'a', b = 'x'.repeat(4e6) + 'b'; for (;;) a < b;"},
        {"long searches", "var s = 'a'.repeat(2e6), t = 'a'.repeat(2e4) + 'b'; for (;;) s.lastIndexOf(t);"},
    };
    constexpr int kPressedAt = 10;
    for (const auto& [what, code] : cases) {
        SCOPED_TRACE(what);
        ConsoleFixture f;
        std::vector<double> events;
        // Stop is called from inside the pump, while Run is still on the stack, just as a button
        // press would arrive. Comparing with == presses it once, at the tenth event.
        f.context.processPendingEvents = [&] {
            events.push_back(clock.Seconds());
            if (events.size() == kPressedAt) {
                f.console.Stop();
            }
        };
        f.view.script = std::string("function Main() {\n") + code + "\n}\n";
        f.console.Run();
        const double ended = clock.Seconds();
        // This has to be an ASSERT, since the lines below index up to events[9]. The first bound
        // covers the eight gaps between events[1] and events[9]; the time before the second event
        // is left out.
        ASSERT_GE(events.size(), size_t{kPressedAt}) << "the window took no input";
        // Events came in steady turns up to the press, and the run ended soon after it.
        EXPECT_LT(events[kPressedAt - 1] - events[1], 3.0);
        EXPECT_LT(ended - events[kPressedAt - 1], 3.0);
        // The stop is said as it is, not as a runtime error on some line.
        ASSERT_EQ(f.Boxes().size(), 1u);
        EXPECT_EQ(f.Boxes()[0], "The script was stopped.");
        EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Information);
        EXPECT_FALSE(f.console.Running());
    }
}

// A second fixture is used for typing because the first console is already marked by the language
// change, which would hide a missing mark.
TEST(ScriptConsole, StartsUnmodifiedOnTheFirstLanguageAndEitherChangeMarksIt) {
    ConsoleFixture f;
    EXPECT_FALSE(f.console.Modified());
    EXPECT_EQ(f.console.LanguageId(), 1);
    EXPECT_EQ(f.console.Caption(), "Script console");
    // With nothing changed, closing is allowed without a question.
    EXPECT_TRUE(f.console.MayClose());
    EXPECT_TRUE(f.prompt.shown.empty());

    f.console.ChooseLanguage(2);
    EXPECT_TRUE(f.console.Modified());
    EXPECT_EQ(f.console.LanguageId(), 2);

    ConsoleFixture typed;
    typed.Type("x");
    EXPECT_TRUE(typed.console.Modified());
}

// One row of the closing table. Yes needs two rows, since the outcome then depends on the file
// dialog as well; saved also decides whether the modified mark is gone afterwards.
struct CloseCase {
    const char* name;
    std::vector<PromptAnswer> answers;
    bool chooseFile;  // the save dialog gives a file (else it is cancelled)
    bool closes;
    bool saved;
};

class ScriptConsoleClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ScriptConsoleClose, AsksSaveFileAndClosesOnlyWhenTheChangesAreSettled) {
    const CloseCase& c = GetParam();
    ConsoleFixture f;
    f.Type("function Main() {}");
    // Leaving chosen unset makes the fake dialog behave as cancelled.
    if (c.chooseFile) {
        f.ui.chosen = f.dir / "s.js";
    }
    f.prompt.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(f.console.MayClose(), c.closes);
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text, "Save the script to a file?");
    EXPECT_EQ(f.prompt.shown[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(fs::exists(f.dir / "s.js"), c.saved);
    // After No the console may close although the text still counts as modified: the answer
    // permits the close and does not clear the mark.
    EXPECT_EQ(f.console.Modified(), !c.saved);
}

// No and Cancel have a file ready too, so its absence afterwards proves that no save was tried,
// not that the dialog gave no name.
INSTANTIATE_TEST_SUITE_P(Answers, ScriptConsoleClose,
                         ::testing::Values(CloseCase{"YesSaved", {PromptAnswer::Yes}, true, true, true},
                                           CloseCase{"YesSaveCancelled", {PromptAnswer::Yes}, false, false, false},
                                           CloseCase{"No", {PromptAnswer::No}, true, true, false},
                                           CloseCase{"Cancel", {PromptAnswer::Cancel}, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptConsole, TheFirstSaveAsksANameAndLaterSavesWriteThereAsUtf8) {
    ConsoleFixture f;
    f.Type("// ž\nfunction Main() {}");
    f.ui.chosen = f.dir / "first.js";
    ASSERT_TRUE(f.console.SaveScript());
    ASSERT_EQ(f.ui.requests.size(), 1u);
    EXPECT_EQ(f.ui.requests[0].defaultExt, "js");
    EXPECT_EQ(f.console.FileName(), f.dir / "first.js");
    EXPECT_EQ(f.console.Caption(), "Script console - " + (f.dir / "first.js").string());
    EXPECT_FALSE(f.console.Modified());

    // The added line makes the text modified again, so MayClose has something to ask about; the
    // question now names the file instead of speaking of a file in general.
    f.Type("\n// more");
    f.prompt.answers = {PromptAnswer::Cancel};
    EXPECT_FALSE(f.console.MayClose());
    EXPECT_EQ(f.Boxes().back(), "Save the changes to " + (f.dir / "first.js").string() + "?");
    // A different path is offered on purpose: the second save must not ask for it, so the request
    // count stays at 1 and other.js is not created.
    f.ui.chosen = f.dir / "other.js";
    ASSERT_TRUE(f.console.SaveScript());
    EXPECT_EQ(f.ui.requests.size(), 1u);
    EXPECT_FALSE(fs::exists(f.dir / "other.js"));
    // The letter is written as the two UTF-8 bytes C5 BE, and each line feed of the editor text
    // becomes a carriage return and line feed in the file.
    EXPECT_EQ(ReadTextFile(f.dir / "first.js"), "// \xC5\xBE\r\nfunction Main() {}\r\n// more");
}

TEST(ScriptConsole, AFailedSaveIsReportedAndTheTextStaysModified) {
    ConsoleFixture f;
    f.Type("x");
    // A folder that already has the chosen name makes the write fail.
    fs::create_directories(f.dir / "folder.js");
    f.ui.chosen = f.dir / "folder.js";
    EXPECT_FALSE(f.console.SaveScript());
    ASSERT_EQ(f.Boxes().size(), 1u);
    EXPECT_NE(f.Boxes()[0].find("folder.js"), std::string::npos);
    EXPECT_TRUE(f.console.Modified());
}

TEST(ScriptConsole, TheLoadFilterTakesEveryScriptFileUnderAllScriptingLanguages) {
    for (const char* filter : {kScriptOpenFilter, kScriptSaveFilter}) {
        const std::string qt = ToQtFileFilter(filter);
        const size_t all = qt.find("scripting language");
        ASSERT_NE(all, std::string::npos) << qt;
        const size_t open = qt.find('(', all);
        // Takes what stands between the first pair of parentheses after the label, so "(*.js
        // *.vbs)" would give "*.js *.vbs", which is then split at the spaces.
        const std::string masks = qt.substr(open + 1, qt.find(')', open) - open - 1);
        for (const char* file : {"a.js", "b.vbs", "c.pl"}) {
            bool matched = false;
            std::istringstream split(masks);
            for (std::string mask; split >> mask;) {
                // fnmatch answers 0 for a match, and one matching mask is enough for the file.
                matched = matched || fnmatch(mask.c_str(), file, 0) == 0;
            }
            EXPECT_TRUE(matched) << file << " under " << masks;
        }
    }
    EXPECT_NE(std::string(kScriptOpenFilter).find("VBScript fiels (*.vbs)"), std::string::npos);
}

TEST(ScriptConsole, LoadReadsUtf8OrWindows1250AndKeepsTheLanguage) {
    ConsoleFixture f;
    f.console.ChooseLanguage(2);
    SaveTextFileAtomically(f.dir / "a.vbs", "' \x9E\r\nSub Main\r\nEnd Sub\r\n");  // Windows-1250 ž
    f.ui.chosen = f.dir / "a.vbs";
    // Choosing a language marked the console as modified, so Load asks about saving first and
    // needs this answer to go on.
    f.prompt.answers = {PromptAnswer::No};
    ASSERT_TRUE(f.console.Load());
    // A lone 9E byte is not valid UTF-8, so the file is read as Windows-1250. The view gets UTF-8
    // with plain line feeds.
    EXPECT_EQ(f.view.script, "' \xC5\xBE\nSub Main\nEnd Sub\n");
    EXPECT_EQ(f.console.FileName(), f.dir / "a.vbs");
    // Putting the text into the view raises the change signal, so the mark has to be cleared after
    // that step; clearing it earlier would leave a freshly loaded file modified.
    EXPECT_FALSE(f.console.Modified());
    EXPECT_EQ(f.console.LanguageId(), 2);
    EXPECT_EQ(f.ui.requests[0].filter, ToQtFileFilter(kScriptOpenFilter));
}

TEST(ScriptConsole, AnErrorBoxNamesTheScriptFileAndPointsAtTheColumn) {
    ConsoleFixture f;
    f.ui.chosen = f.dir / "ExportCsv.js";
    WriteFile(f.ui.chosen, "function Main() {\r\n  var x = 1;\r\n  var y = undefinedName;\r\n}\r\n");
    ASSERT_TRUE(f.console.Load());
    f.console.Run();
    ASSERT_EQ(f.Boxes().size(), 1u);
    // Line and column both count from one: two spaces and "var y = " fill columns 1 to 10 of the
    // third line, so undefinedName begins at 11. The script is named without its folder.
    EXPECT_EQ(f.Boxes()[0],
              "Source: JScript runtime error\r\nScript ExportCsv.js\r\n"
              "Description: ReferenceError: identifier 'undefinedName' undefined\r\nLine 3\r\nColumn 11");
}

TEST(ScriptConsole, LoadAsksBeforeReplacingChangesAndAnUnreadableFileKeepsTheText) {
    ConsoleFixture f;
    f.Type("mine");
    f.ui.chosen = f.dir / "missing.js";
    f.prompt.answers = {PromptAnswer::Cancel};
    EXPECT_FALSE(f.console.Load());
    // Cancel ends Load at the question, before the file dialog opens.
    EXPECT_TRUE(f.ui.requests.empty());

    f.prompt.answers = {PromptAnswer::No};
    EXPECT_FALSE(f.console.Load());
    // The boxes are the question of the first Load, the question of the second, and the error
    // about the missing file.
    ASSERT_EQ(f.Boxes().size(), 3u);
    EXPECT_EQ(f.Boxes()[1], "Save the script to a file?");
    EXPECT_NE(f.Boxes()[2].find("missing.js"), std::string::npos);
    // The failed read must leave text, file name and mark as they were, so the view may be changed
    // only after reading succeeds.
    EXPECT_EQ(f.view.script, "mine");
    EXPECT_TRUE(f.console.FileName().empty());
    EXPECT_TRUE(f.console.Modified());
}

}  // namespace
}  // namespace zentaro::testing
