/*
 * Runs the SysUtils functions from scripts and compares their results as text, as typed values or
 * as error messages. The fixture builds a scripting context from fakes, so the clock stands still
 * at kWhen and dialogs are recorded instead of shown. The text functions go through one table of
 * expressions, while dates, format errors, global names, dialogs and files have tests of their
 * own. Tests that set up fake answers must do so before the script call that uses them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ObjectsFixture.h"
#include "model/common/OleDate.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/host/DateNames.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/TObjectList.h"
#include "scripting/objects/TSysUtils.h"
#include "support/ServiceFakes.h"

namespace zentaro::testing {
namespace {

// 2024-03-05 14:07:09, a Tuesday.
const double kWhen = EncodeOleDate({2024, 3, 5, 14, 7, 9});

// Members are built in the order they are declared, and sysUtils takes the context, which takes
// the prompt, languages and script clock, so these must stay above it. The constructor body runs
// after that and fills in the remaining context pointers before any script can run.
struct SysUtilsFixture : ObjectsFixture {
    SysUtilsFixture() {
        context.ui = &ui;
        context.dates = &dates;
        context.dateNames = &names;
        context.wallClock = &wall;
        // The last argument also makes the functions callable without the prefix, as in Trim('x ')
        // or Now().
        Name("SysUtils", sysUtils, true);
    }
    FakeUiPrompt prompt;
    TListScriptLang languages{std::filesystem::path("/nonexistent/ScriptList.ini")};
    FakeScriptClock scriptClock;
    // The wall clock is fixed, so a script's Now() gives the same moment in every run and the
    // expected date texts can be constants.
    FakeClock wall{kWhen};
    DateNames names;
    ScriptingContext context{prompt, languages, scriptClock, settings, {}};
    TSysUtils sysUtils{context};
};

// One script expression and the text it must give. The expression may use w, which holds the fixed
// current time.
struct TextCase {
    const char* expression;
    const char* expected;
};

class SysUtilsFunctions : public ::testing::TestWithParam<TextCase> {};

TEST_P(SysUtilsFunctions, AnswerAsTheLibraryDoes) {
    SysUtilsFixture f;
    // String() turns numbers and booleans into text, so one comparison serves all cases:
    // StrToInt('$1F') is compared as "31" and UserVarToBool('00') as "true".
    EXPECT_EQ(f.Text(std::string("var w = SysUtils.Now(); return String(") + GetParam().expression + ");"),
              GetParam().expected)
        << GetParam().expression;
}

// Positions count from 1. Copy and Insert treat 0 as 1, but Delete with 0 removes nothing.
// StrToInt accepts a leading blank but no trailing one and gives 0 for text it cannot read or a
// decimal above 2147483647, while '$FFFFFFFF' is taken as 32 bits and gives -1. In FormatStr, %1:s
// picks the second argument and %% uses none. In DateToStr, mm after hh means minutes, else the
// month. The time 14:07:09 is second 50829 (14*3600 + 7*60 + 9), and a time of midnight is left
// out of DateTimeToStr.
INSTANTIATE_TEST_SUITE_P(
    Text, SysUtilsFunctions,
    ::testing::Values(
        TextCase{"SysUtils.Copy('abcdef', 0, 2)", "ab"}, TextCase{"SysUtils.Copy('abcdef', 1, 2)", "ab"},
        TextCase{"SysUtils.Copy('abcdef', 7, 2)", ""}, TextCase{"SysUtils.Copy('abcdef', 5, 10)", "ef"},
        TextCase{"SysUtils.Delete('abcdef', 0, 2)", "abcdef"}, TextCase{"SysUtils.Delete('abcdef', 1, 2)", "cdef"},
        TextCase{"SysUtils.Delete('abcdef', 7, 2)", "abcdef"}, TextCase{"SysUtils.Delete('abcdef', 5, 10)", "abcd"},
        TextCase{"SysUtils.Insert('X', 'abc', 0)", "Xabc"}, TextCase{"SysUtils.Insert('X', 'abc', 1)", "Xabc"},
        TextCase{"SysUtils.Insert('X', 'abc', 9)", "abcX"}, TextCase{"SysUtils.Insert('X', 'abc', 3)", "abXc"},
        TextCase{"'[' + SysUtils.Trim('  \\t ') + ']'", "[]"}, TextCase{"SysUtils.Trim(' \\r\\nx y\\t')", "x y"},
        TextCase{"SysUtils.TrimLeft(' x ') + '|'", "x |"}, TextCase{"SysUtils.TrimRight(' x ') + '|'", " x|"},
        TextCase{"SysUtils.UserVarToBool(' 0 ')", "false"}, TextCase{"SysUtils.UserVarToBool('00')", "true"},
        TextCase{"SysUtils.UserVarToBool('')", "false"}, TextCase{"SysUtils.UserVarToBool(0)", "false"},
        TextCase{"SysUtils.UserVarToBool(true)", "true"}, TextCase{"SysUtils.RemoveCRLF('a\\r\\nb\\nc')", "a  b c"},
        TextCase{"SysUtils.TxtToHtml('<&>\"')", "&lt;&amp;&gt;&quot;"},
        // Scripts are UTF-8 ("\xC5\xBElu\xC5\xA5" is "žluť"); results Windows-1250 ("\x8ELU\x8D" is "ŽLUŤ").
        TextCase{"SysUtils.AnsiUpperCase('\xC5\xBElu\xC5\xA5')", "\x8ELU\x8D"},
        TextCase{"SysUtils.UpperCase('\xC5\xBElu\xC5\xA5')", "\x9ELU\x9D"},
        TextCase{"SysUtils.AnsiLowerCase('\xC5\xBDLU')", "\x9Elu"},
        TextCase{"SysUtils.LowerCase('\xC5\xBDLU')", "\x8Elu"}, TextCase{"SysUtils.StrToInt(' 12')", "12"}, TextCase{"SysUtils.StrToInt('-7')", "-7"},
        TextCase{"SysUtils.StrToInt('$1F')", "31"}, TextCase{"SysUtils.StrToInt('0x1f')", "31"},
        TextCase{"SysUtils.StrToInt('12a')", "0"}, TextCase{"SysUtils.StrToInt('99999999999')", "0"},
        TextCase{"SysUtils.StrToInt('2147483648')", "0"}, TextCase{"SysUtils.StrToInt('$FFFFFFFF')", "-1"},
        TextCase{"SysUtils.StrToInt('12 ')", "0"}, TextCase{"SysUtils.IntToStr(-5)", "-5"},
        TextCase{"SysUtils.Day(w) + '.' + SysUtils.Month(w) + '.' + SysUtils.Year(w)", "5.3.2024"},
        TextCase{"SysUtils.FormatStr('%-4s|%1:s', 'a', 'b')", "a   |b"},
        TextCase{"SysUtils.FormatStr('%3s|%.2s|%%|%s', 'a', 'bcd', 'e')", "  a|bc|%|e"},
        TextCase{"SysUtils.DateToStr(w, 'dd.mm.yyyy hh:nn')", "05.03.2024 14:07"},
        TextCase{"SysUtils.DateToStr(w, 'd mmm yy')", "5 Mar 24"},
        TextCase{"SysUtils.DateToStr(w, 'dddd d mmmm')", "Tuesday 5 March"},
        TextCase{"SysUtils.DateToStr(w, 'hh:mm:ss')", "14:07:09"}, TextCase{"SysUtils.DateToStr(w, 'm/d')", "3/5"},
        TextCase{"SysUtils.DateToStr(w, '\"week\" d \\'at\\' h')", "week 5 at 14"},
        TextCase{"SysUtils.DateToStr(w, 'h:nn am/pm')", "2:07 pm"}, TextCase{"SysUtils.DateToStr(w, 'hh A/P')", "02 P"},
        TextCase{"SysUtils.DateToStr(w, 'c')", "day 45356 second 50829"},
        TextCase{"SysUtils.DateToStr(w)", "day 45356"}, TextCase{"SysUtils.TimeToStr(w)", "second 50829"},
        TextCase{"SysUtils.DateTimeToStr(w)", "day 45356 second 50829"},
        TextCase{"SysUtils.DateTimeToStr(SysUtils.Date())", "day 45356"}));

TEST(SysUtils, DatesComeFromTheClock) {
    SysUtilsFixture f;
    // Through the language's Date, to the millisecond.
    const std::pair<const char*, double> cases[] = {
        {"SysUtils.Now()", kWhen}, {"SysUtils.Date()", std::floor(kWhen)}, {"Time()", kWhen - std::floor(kWhen)}};
    // Time() is called without its object, which works because the functions are global too.
    for (const auto& [call, expected] : cases) {
        const Variant value = f.Value(std::string("return ") + call + ";");
        ASSERT_EQ(value.Type(), VariantType::Date) << call;
        // A millisecond is about 1.16e-8 of a day, so this tolerance allows for rounding to
        // milliseconds but not for a whole one.
        EXPECT_NEAR(value.AsDouble(), expected, 1e-8) << call;
    }
}

// Only the s conversion is accepted. Arguments count from 0, so with two of them %2 is already one
// too far, and a lone % at the end is an error as well. The message quotes the whole format, not
// just the failing part.
TEST(SysUtils, FormatStrFailsOnOtherConversionsAndMissingArguments) {
    SysUtilsFixture f;
    EXPECT_EQ(f.Error("SysUtils.FormatStr('%d', 'a')"), "Format '%d' invalid or incompatible with argument");
    EXPECT_EQ(f.Error("SysUtils.FormatStr('%s %s', 'a')"), "Format '%s %s' invalid or incompatible with argument");
    EXPECT_EQ(f.Error("SysUtils.FormatStr('%2:s', 'a', 'b')"), "Format '%2:s' invalid or incompatible with argument");
    EXPECT_EQ(f.Error("SysUtils.FormatStr('50%', 'a')"), "Format '50%' invalid or incompatible with argument");
}

TEST(SysUtils, FunctionsAreGlobalButDateStaysTheLanguages) {
    SysUtilsFixture f;
    EXPECT_EQ(f.Text("return Trim('x ') + '|';"), "x|");
    // SysUtils has a Date function as well, but the bare name must stay the language's constructor
    // or existing date code in scripts would break. Months count from 0 here, so this is 1 January
    // 2000.
    EXPECT_EQ(f.Value("return new Date(2000, 0, 1).getFullYear();"), Variant::FromI4(2000));
    EXPECT_EQ(f.Value("return Now();"), Variant::FromDate(kWhen));
}

TEST(SysUtils, DialogsGoThroughThePromptAndTheInputBox) {
    SysUtilsFixture f;
    f.Value("SysUtils.Alert('Done'); return 0;");
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text, "Done");
    EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Information);
    EXPECT_EQ(f.prompt.shown[0].buttons, PromptButtons::Ok);

    // The fake prompt hands these out in order: the first Confirm gets Ok and gives true, the
    // second gets Cancel and gives false.
    f.prompt.answers = {PromptAnswer::Ok, PromptAnswer::Cancel};
    EXPECT_EQ(f.Value("return Confirm('Go?');"), Variant::FromBool(true));
    EXPECT_EQ(f.prompt.shown.back().buttons, PromptButtons::OkCancel);
    EXPECT_EQ(f.Value("return Confirm('Go?');"), Variant::FromBool(false)) << "Cancel, also a closed box";

    f.ui.entered = "typed";
    EXPECT_EQ(f.Text("return Prompt('Title', 'Name:', 'default');"), "typed");
    // An empty entry makes Prompt return its third argument. The input box was still opened, which
    // is why inputs holds two equal records.
    f.ui.entered.clear();
    EXPECT_EQ(f.Text("return Prompt('Title', 'Name:', 'default');"), "default");
    EXPECT_EQ(f.ui.inputs, (std::vector<std::string>{"Title|Name:|default", "Title|Name:|default"}));
}

TEST(SysUtils, FilesListsAndTheScriptDialog) {
    SysUtilsFixture f;
    WriteFile(f.Path("there.txt"), "x");
    EXPECT_EQ(f.Value("return FileExists('there.txt');"), Variant::FromBool(true));
    EXPECT_EQ(f.Value("return FileExists('missing.txt');"), Variant::FromBool(false));
    EXPECT_EQ(f.Value("return FileExists('.');"), Variant::FromBool(false)) << "a folder is no file";

    // The script creates the list but does not own it. The context keeps it in interfaceLists, so
    // it does not depend on the script variable l.
    EXPECT_EQ(f.Value("var l = DefineInterfaceList(); l.AddInterface('a', SysUtils); return l.Count;"),
              Variant::FromI4(1));
    ASSERT_EQ(f.context.interfaceLists.size(), 1u) << "owned by the context until the program ends";

    // The context's executeScript callback is not set yet, and calling without it must give a
    // script error instead of a crash.
    EXPECT_EQ(f.Error("ExecuteScript('Caption', 'T', 'F')"), "The script dialog is not available.");
    std::vector<std::string> opened;
    // The callback captures opened by reference, so opened must stay alive as long as scripts may
    // call it. A width and height left out by the script arrive as 0.
    f.context.executeScript = [&](const std::string& caption, const std::string& templ, const std::string& function,
                                  int32_t width, int32_t height) {
        opened.push_back(Format("%s|%s|%s|%d|%d", caption.c_str(), templ.c_str(), function.c_str(), width, height));
    };
    f.Value("ExecuteScript('C', 'T', 'F'); ExecuteScript('C', 'T', '', 300, 200); return 0;");
    EXPECT_EQ(opened, (std::vector<std::string>{"C|T|F|0|0", "C|T||300|200"}));
}

}  // namespace
}  // namespace zentaro::testing
