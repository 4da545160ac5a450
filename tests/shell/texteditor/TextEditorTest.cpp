/*
 * Exercises the text editor window: modal editing and viewing, closing by Escape, file encodings,
 * syntax choice and check, searching, printing, stored placement and the external editor. Modal
 * calls block, so a test first registers with OnNextModal what is to happen in the window and then
 * makes the call. Messages that go through the program's prompt are collected in f.prompt.shown
 * and compared there. Texts are Unicode inside the editor but Windows-1250 bytes in the lines
 * handed in and out.
 */
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <string>
#include <thread>

#include "project/files/TextFile.h"
#include "shell/ShellFixture.h"
#include "shell/logic/forms/FormStorage.h"
#include "shell/logic/texteditor/ScriptSyntaxCheck.h"
#include "shell/texteditor/FindDialog.h"
#include "shell/texteditor/TextEditorEntry.h"
#include "shell/texteditor/TextPrinter.h"
#include "shell/texteditor/Tf_texteditor.h"

namespace zentaro::testing {
namespace {

// Finds a button by its object name, so renaming one in the form breaks these tests. The result is
// null when there is no such child.
QPushButton* Button(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(name);
}

class TextEditorTest : public ShellFixture {};

TEST_F(TextEditorTest, EditTextModalReplacesTheLinesOnlyOnOk) {
    StringList lines = {
        "create table \x8A"
        "koda",
        "end"};  // "Škoda" in Windows-1250
    // Kept for comparison, as the calls below get lines itself and may rewrite it.
    const StringList original = lines;

    // The text is changed before Cancel, so unchanged lines afterwards show that the edit was
    // dropped.
    OnNextModal([](QWidget& modal) {
        auto& editor = dynamic_cast<Tf_texteditor&>(modal);
        EXPECT_TRUE(Button(editor, "okButton")->isVisibleTo(&editor));
        EXPECT_FALSE(Button(editor, "closeButton")->isVisibleTo(&editor));
        editor.Memo().append("more\n");
        Button(editor, "cancelButton")->click();
    });
    EXPECT_FALSE(EditTextModal(Program(), nullptr, lines));
    EXPECT_EQ(lines, original);

    // OK without an edit must give back the same lines: the trip to Unicode and back loses
    // nothing, and the line break after the last line adds no empty line.
    OnNextModal([](QWidget& modal) { Button(modal, "okButton")->click(); });
    EXPECT_TRUE(EditTextModal(Program(), nullptr, lines));
    EXPECT_EQ(lines, original);

    OnNextModal([](QWidget& modal) {
        auto& editor = dynamic_cast<Tf_texteditor&>(modal);
        // Each line, the last one included, ends in CR LF, and the byte 8A has become the letter
        // U+0160, written here as UTF-8.
        EXPECT_EQ(editor.Text(), QString::fromUtf8("create table \xC5\xA0koda\r\nend\r\n"));
        editor.SetText(QString::fromUtf8("drop \xC5\xA0koda\n\xE2\x88\x9E"));  // "∞" has no Windows-1250 form
        Button(editor, "okButton")->click();
        // Registered from inside the first handler, because the second modal window also comes up
        // within the one EditTextModal call.
        OnNextModal([](QWidget& warning) { warning.close(); });
    });
    EXPECT_TRUE(EditTextModal(Program(), nullptr, lines));
    // The plain line feed separates the lines just as CR LF does, and the character without a
    // Windows-1250 form comes back as a question mark.
    EXPECT_EQ(lines, (StringList{"drop \x8A"
                                 "koda",
                                 "?"}));
}

TEST_F(TextEditorTest, ShowTextModalNeverChangesTheLines) {
    const StringList lines = {"select 1"};
    OnNextModal([](QWidget& modal) {
        auto& editor = dynamic_cast<Tf_texteditor&>(modal);
        EXPECT_TRUE(Button(editor, "closeButton")->isVisibleTo(&editor));
        EXPECT_FALSE(Button(editor, "okButton")->isVisibleTo(&editor));
        editor.Memo().append("changed");
        Button(editor, "closeButton")->click();
    });
    ShowTextModal(Program(), nullptr, lines);
    EXPECT_EQ(lines, StringList{"select 1"});
}

// The lines shown are logs and reports: plain text, none of it marked as SQL, nothing to check.
TEST_F(TextEditorTest, ShowTextModalShowsTheLinesAsPlainText) {
    OnNextModal([](QWidget& modal) {
        auto& editor = dynamic_cast<Tf_texteditor&>(modal);
        EXPECT_EQ(editor.findChild<QComboBox*>("cb_syntax")->currentText(), "Text");
        EXPECT_EQ(editor.Memo().lexer(), nullptr);
        EXPECT_TRUE(editor.CheckSyntax());
        // Entry 0 is SQL, so choosing it attaches a lexer where the plain text had none.
        editor.SelectLanguage(0);
        EXPECT_NE(editor.Memo().lexer(), nullptr);
        Button(editor, "closeButton")->click();
    });
    ShowTextModal(Program(), nullptr, {"Errors - Process \"Ship\" has the text of specification empty."});
    EXPECT_TRUE(f.prompt.shown.empty());
}

// One run of the Escape test. The name becomes part of the test's name, and closes is the expected
// outcome.
struct EscapeCase {
    const char* name;
    bool modalEdit;
    const char* typed;  // keys typed into the text first
    bool saved;         // the text then saved to a file
    bool closes;
};

class TextEditorEscape : public ShellFixture, public ::testing::WithParamInterface<EscapeCase> {};

// Escape pressed in the text closes the window like Close or Cancel, but never drops a change the
// user has not saved.
TEST_P(TextEditorEscape, ClosesWhileNoChangeWouldBeLost) {
    const EscapeCase& c = GetParam();
    Tf_texteditor editor(Program());
    editor.SetModalEdit(c.modalEdit);
    // Setting the text does not count as a change by the user: the cases with nothing typed still
    // close.
    editor.SetText("select 1");
    editor.show();
    // The keys go in at the start of the text, which is why the last check looks for them there.
    QTest::keyClicks(&editor.Memo(), c.typed);
    if (c.saved) {
        // Saving makes the typed text an unchanged one again, so Escape may close the window.
        editor.SaveFile(f.root / "saved.sql");
    }
    QTest::keyClick(&editor.Memo(), Qt::Key_Escape);
    EXPECT_EQ(editor.isVisible(), !c.closes);
    // Holds for windows that closed and for those that stayed open: Escape never counts as OK.
    EXPECT_FALSE(editor.Accepted());
    EXPECT_TRUE(editor.Text().startsWith(c.typed));
}

// With unsaved typing the window stays open in both modes. Only the save in the last case lets a
// typed change close.
INSTANTIATE_TEST_SUITE_P(Cases, TextEditorEscape,
                         ::testing::Values(EscapeCase{"ViewUnchanged", false, "", false, true},
                                           EscapeCase{"EditUnchanged", true, "", false, true},
                                           EscapeCase{"ViewTyped", false, "x", false, false},
                                           EscapeCase{"EditTyped", true, "x", false, false},
                                           EscapeCase{"ViewTypedThenSaved", false, "x", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextEditorTest, FilesAreSavedInTheEncodingTheyWereReadIn) {
    const std::filesystem::path file = f.root / "script.sql";
    // A lone byte 8A is not valid UTF-8, so the file can only be read as a single-byte encoding.
    // The saved file must hold that byte again, not the two bytes of the UTF-8 form.
    WriteFile(file,
              "create table \x8A"
              "koda;\r\n");
    Tf_texteditor editor(Program());
    editor.LoadFile(file);
    EXPECT_EQ(editor.Text(), QString::fromUtf8("create table \xC5\xA0koda;\r\n"));
    editor.Memo().append("-- ok");
    EXPECT_TRUE(editor.SaveFile(file));
    EXPECT_EQ(ReadFile(file),
              "create table \x8A"
              "koda;\r\n-- ok");
    // LoadFile itself throws for a missing file, while ViewTextFile in the next test turns that
    // into a message.
    EXPECT_THROW(editor.LoadFile(f.root / "missing.sql"), EFileError);
}

TEST_F(TextEditorTest, ViewTextFileReportsAFileItCannotRead) {
    OnNextModal([](QWidget& modal) {
        EXPECT_EQ(dynamic_cast<Tf_texteditor*>(&modal), nullptr);  // the error box, no editor
        modal.close();
    });
    ViewTextFile(Program(), QString::fromStdString((f.root / "missing.sql").string()));
}

TEST_F(TextEditorTest, SyntaxLanguagesAndTheirCheck) {
    Tf_texteditor editor(Program());
    auto* syntax = editor.findChild<QComboBox*>("cb_syntax");
    ASSERT_GE(syntax->count(), 3);
    EXPECT_EQ(syntax->itemText(0), "SQL");
    EXPECT_EQ(syntax->itemText(1), "JScript");
    EXPECT_EQ(syntax->itemText(2), "VBScript");
    EXPECT_EQ(editor.SelectedLanguage(), 0);

    // Half a statement passes under SQL, with no message: the check does not look at SQL text.
    editor.SetText("if x");
    EXPECT_TRUE(editor.CheckSyntax());
    EXPECT_TRUE(f.prompt.shown.empty());

    editor.SelectLanguage(2);
    EXPECT_EQ(editor.Memo().lexer()->language(), std::string("VBScript"));
    // An unsupported language counts as passed, but is reported once.
    EXPECT_TRUE(editor.CheckSyntax());
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text, "Scriping language VBScript is not supported.");

    class FailingEngine : public ScriptSyntaxEngine {
    public:
        bool CheckSyntax(const std::string&) override { return false; }
        int32_t ErrorLine() const override { return 1; }
        int32_t ErrorColumn() const override { return 2; }
    };
    InstallScriptEngineFactory([](const std::string&, UiPrompt&) { return std::make_unique<FailingEngine>(); });
    editor.SetText("x = 1\nif x");
    editor.CheckSyntax();
    // The factory is shared by the whole program, so it is reset before the checks and later tests
    // do not get the failing engine.
    InstallScriptEngineFactory({});
    int line = 0, index = 0;
    editor.Memo().getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, 2);
}

TEST_F(TextEditorTest, FindSearchesFromTheCaretWithItsOptions) {
    Tf_texteditor editor(Program());
    editor.SetText("Abc abcd abc");
    editor.Memo().setCursorPosition(0, 0);
    // The start column alone is enough, because the text is a single line.
    auto selectionStart = [&] {
        int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
        editor.Memo().getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        return indexFrom;
    };
    // The flags are down, case sensitive and whole word. An empty text is never found.
    EXPECT_FALSE(editor.Find("", true, false, false));
    ASSERT_TRUE(editor.Find("abc", true, false, false));
    EXPECT_EQ(selectionStart(), 0);
    ASSERT_TRUE(editor.Find("abc", true, false, false));
    EXPECT_EQ(selectionStart(), 4);
    ASSERT_TRUE(editor.Find("abc", true, false, true));  // whole word: not "abcd"
    EXPECT_EQ(selectionStart(), 9);
    // The last match is selected by now and the search does not wrap round to the start.
    EXPECT_FALSE(editor.Find("abc", true, false, false));
    // Searching up from column 9 reaches the "abc" inside "abcd" at column 4. The only match
    // further up would be "Abc" at 0, which the case rules out, so the last call fails.
    ASSERT_TRUE(editor.Find("abc", false, true, false));  // up, case sensitive: not "Abc"
    EXPECT_EQ(selectionStart(), 4);
    EXPECT_FALSE(editor.Find("abc", false, true, false));
}

// "Find Next" stops after the last match, as Find does: from there on it says that the text is not
// found, and a text found nowhere is said at once.
TEST_F(TextEditorTest, FindNextSaysWhenTheTextIsNotFoundAnyMore) {
    Tf_texteditor editor(Program());
    editor.SetText("abc abc");
    editor.Memo().setCursorPosition(0, 0);
    editor.ShowFindDialog();
    auto* dialog = editor.findChild<FindDialog*>();
    ASSERT_NE(dialog, nullptr);
    struct Step {
        const char* text;
        size_t said;  // messages shown so far
    };
    // The first two clicks select columns 0 and 4. The third and fourth find nothing more and add
    // a message each, and "xyz" adds the third.
    for (const Step& step : {Step{"abc", 0}, Step{"abc", 0}, Step{"abc", 1}, Step{"abc", 2}, Step{"xyz", 3}}) {
        dialog->SetText(step.text);
        dialog->findChild<QPushButton*>("findNext")->click();
        ASSERT_EQ(f.prompt.shown.size(), step.said) << step.text;
    }
    EXPECT_EQ(f.prompt.shown[0].text, "Cannot find \"abc\".");
    EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Information);
    EXPECT_EQ(f.prompt.shown[2].text, "Cannot find \"xyz\".");
}

TEST_F(TextEditorTest, PrintingProducesPages) {
    Tf_texteditor editor(Program());
    QString text;
    for (int i = 0; i < 200; ++i) {
        text += QString("select %1 from dual;\n").arg(i);
    }
    editor.SetText(text);
    TextPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::filesystem::path pdf = f.root / "text.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    editor.PrintTo(printer);
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    // The margins come off the page: 0.75 inch left, 0.5 inch right.
    const int dpi = printer.resolution();
    QRect area(0, 0, 10 * dpi, 10 * dpi);
    QPainter painter;
    // With the drawing flag false only the area is adjusted, so the painter needs no device.
    printer.formatPage(painter, false, area, 1);
    // QRect corners are inclusive, hence the -1. At 1200 dpi the left edge is 900 and the right
    // one 12000 - 600 - 1 = 11399.
    EXPECT_EQ(area,
              QRect(QPoint(dpi * 3 / 4, dpi * 3 / 4), QPoint(10 * dpi - dpi / 2 - 1, 10 * dpi - dpi * 3 / 4 - 1)));
}

TEST_F(TextEditorTest, PlacementAndFontAreKeptInTheTexteditSection) {
    {
        // The block ends the first editor after reject, so the second one can get its size and
        // font only from the stored section.
        Tf_texteditor editor(Program());
        editor.show();
        editor.resize(640, 480);
        editor.SetTextFont(QFont("DejaVu Sans Mono", 13));
        editor.reject();
    }
    const FormStorage stored(Program().UserSettings(), "textedit");
    EXPECT_EQ(stored.ReadInteger("Width", 0), 640);
    EXPECT_EQ(stored.ReadInteger("FontSize", 0), 13);
    Tf_texteditor again(Program());
    again.show();
    EXPECT_EQ(again.width(), 640);
    EXPECT_EQ(again.TextFont().pointSize(), 13);
    // A lexer carries fonts of its own, so the restored size has to reach it as well as the
    // control.
    EXPECT_EQ(again.Memo().lexer()->font(0).pointSize(), 13);
}

TEST_F(TextEditorTest, TheExternalEditorGetsTheFileAsOneArgument) {
    const std::filesystem::path out = f.root / "arguments.txt";
    const std::filesystem::path program = f.root / "my editor.sh";
    // Writes each argument on a line of its own. The output goes to a temporary name and is then
    // renamed, so once the awaited file exists it is complete.
    WriteFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + out.string() + ".tmp\"\nmv \"" + out.string() +
                           ".tmp\" \"" + out.string() + "\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    Program().Settings.edit = 1;
    Program().Settings.extedit = program.string();
    // A shell would split this name at the blanks and run what follows the semicolon. A single
    // line in the output shows that it arrived as one argument.
    const std::string file = (f.root / "a b; echo x.sql").string();
    OpenFileInEditor(Program(), QString::fromStdString(file));
    // A safety net, not a bound: a busy machine may take its time to start the editor.
    for (int i = 0; i < 600 && !std::filesystem::exists(out); ++i) {
        // 600 rounds of 50 milliseconds wait 30 seconds at most.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(ReadFile(out), file + "\n");

    Program().Settings.edit = 7;
    OpenFileInEditor(Program(), "/nonexistent.sql");  // nothing happens
}

}  // namespace
}  // namespace zentaro::testing
