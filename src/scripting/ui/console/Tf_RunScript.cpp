/*
 * Puts a script editor, a log page, a language box and the Load, Save and Run actions into one
 * dialog and connects them to ScriptConsole. User actions go to console_, which works back on the
 * window through the ScriptConsoleView methods for the script text, the log and the state.
 * StateChanged derives the title, the enabled actions and the status line from console_. The
 * window places itself on its first show and stores its placement on closing. InstallScriptConsole
 * registers callbacks that open it modally.
 */
#include "scripting/ui/console/Tf_RunScript.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

#include "generator/ui/TemplateEditorEntries.h"
#include "model/objects/TTemplate.h"
#include "project/settings/TGlobal.h"
#include "scripting/dialogs/ScriptConsole.h"
#include "scripting/ui/ReportEscapes.h"
#include "shell/common/Icons.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/forms/FormPlacement.h"
#include "shell/texteditor/HighlightLexer.h"
#include "shell/texteditor/TDataModule1.h"

namespace zentaro {

namespace {

constexpr const char* kRunScriptSection = "RunMSScript";
constexpr int kRunScriptTabWidth = 3;

// The image number is used directly as an index, so it has to lie between 0 and 3.
QIcon LanguageIcon(int image) {
    static const char* const kNames[] = {"script-js", "script-vbs", "script-pl", "script-other"};
    return ProgramIcon(kNames[image]);
}

}  // namespace

// The order matters: BuildWindow creates the actions that StateChanged uses, and console_ has to
// exist before the signals that call it are connected. Filling the language box and choosing its
// first entry happen before that connection, so they do not count as a choice by the user.
Tf_RunScript::Tf_RunScript(TGlobal& program, ScriptingContext& context, TProjekt* model)
    : TForm_predek(program.Settings),
      program_(program),
      editor_(new QsciScintilla),
      log_(new QPlainTextEdit),
      languages_(new QComboBox),
      pages_(new QTabWidget),
      status_(new QStatusBar) {
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(false);
    BuildWindow();
    console_ = std::make_unique<ScriptConsole>(context, static_cast<ScriptConsoleView&>(*this), model);
    for (const ConsoleLanguage& language : ConsoleLanguages(program.ScriptLanguages)) {
        // The language id travels as the item's data and is read back from there, so the order of
        // the list does not have to match the ids.
        languages_->addItem(LanguageIcon(language.image), QString::fromStdString(language.name), language.id);
    }
    languages_->setCurrentIndex(0);
    SetHighlighter(console_->LanguageId());
    connect(languages_, &QComboBox::currentIndexChanged, this, [this] {
        const int32_t id = languages_->currentData().toInt();
        SetHighlighter(id);
        console_->ChooseLanguage(id);
    });
    connect(editor_, &QsciScintilla::textChanged, this, [this] { console_->TextChanged(); });
    connect(editor_, &QsciScintilla::cursorPositionChanged, this, [this] { ShowCaretPlace(); });
    StateChanged();
    resize(640, 480);
}

Tf_RunScript::~Tf_RunScript() = default;

// The widgets are created without a parent; the layout, the toolbar and the tab widget take them
// over when they are added, and from then on Qt deletes them with the dialog.
void Tf_RunScript::BuildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* tools = new QToolBar;
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    load_ = tools->addAction(ThemeIcon("document-open", "open"), "Load", this, [this] {
        // The script page comes to the front only after a successful load; otherwise the user
        // stays on the page that was open.
        if (console_->Load()) {
            pages_->setCurrentIndex(0);
        }
    });
    save_ = tools->addAction(ThemeIcon("document-save", "save"), "Save", this, [this] { console_->SaveScript(); });
    run_ = tools->addAction(ThemeIcon("media-playback-start", "run"), "Run", this, &Tf_RunScript::RunOrStop);
    load_->setShortcut(Qt::CTRL | Qt::Key_O);
    save_->setShortcut(Qt::CTRL | Qt::Key_S);
    run_->setShortcut(Qt::Key_F9);
    tools->addSeparator();
    languages_->setObjectName("cb_langtempl");
    languages_->setMinimumContentsLength(12);
    tools->addWidget(languages_);
    layout->addWidget(tools);

    editor_->setObjectName("m_ScriptSource");
    editor_->setUtf8(true);
    editor_->setEolMode(QsciScintilla::EolUnix);
    editor_->setWrapMode(QsciScintilla::WrapNone);
    editor_->setTabWidth(kRunScriptTabWidth);
    editor_->setAutoIndent(true);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    editor_->setFont(fixed);
    editor_->setMarginType(0, QsciScintilla::NumberMargin);
    editor_->setMarginLineNumbers(0, true);
    editor_->setMarginsFont(fixed);
    // The sample text makes the line number margin wide enough for five digits.
    editor_->setMarginWidth(0, "00000");

    log_->setObjectName("m_console");
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    log_->setFont(fixed);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    pages_->addTab(editor_, "Script");
    pages_->addTab(log_, "Log");
    layout->addWidget(pages_, 1);
    layout->addWidget(status_);
}

// VBScript gets its own highlighter and every other language the JScript one. The old lexer is
// deleted last, once the editor already uses the new one, so the editor never holds a pointer to a
// deleted lexer.
void Tf_RunScript::SetHighlighter(int32_t languageId) {
    const TDataModule1& module = DataModule1(program_.Settings);
    HighlightLexer* old = lexer_;
    lexer_ = module.CreateLexer(languageId == TTemplate::kVBScript ? module.hl_vbscript() : module.hl_jscript(), this);
    lexer_->SetBaseFont(editor_->font());
    editor_->setLexer(lexer_);
    // Set again after the lexer so that the line numbers keep the editor's font.
    editor_->setMarginsFont(editor_->font());
    delete old;
}

std::string Tf_RunScript::ScriptText() const {
    return editor_->text().toStdString();
}

void Tf_RunScript::SetScriptText(const std::string& text) {
    editor_->setText(QString::fromStdString(text));
}

// Writes through a cursor of its own, so the user's selection in the log is not replaced and the
// page's own cursor is not used. No line break is added: the text has to bring its own. Afterwards
// the page scrolls to the end.
void Tf_RunScript::AppendLog(const std::string& text) {
    QTextCursor end(log_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromStdString(text));
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

void Tf_RunScript::ClearLog() {
    log_->clear();
}

std::string Tf_RunScript::LogText() const {
    return log_->toPlainText().toStdString();
}

// console_ is still null while ScriptConsole is being constructed, so a call from there shows an
// idle, unmodified window with the default caption.
void Tf_RunScript::StateChanged() {
    const bool running = console_ && console_->Running();
    const bool modified = console_ && console_->Modified();
    setWindowTitle(QString::fromStdString(console_ ? console_->Caption() : kScriptConsoleCaption));
    // Saving needs unsaved changes and no run in progress. Loading and changing the language are
    // blocked only by a run.
    save_->setEnabled(modified && !running);
    load_->setEnabled(!running);
    languages_->setEnabled(!running);
    run_->setText(running ? "Stop" : "Run");
    run_->setIcon(running ? ThemeIcon("media-playback-stop", "stop") : ThemeIcon("media-playback-start", "run"));
    if (running) {
        status_->showMessage("Running...");
    } else {
        ShowCaretPlace();
    }
}

void Tf_RunScript::ShowCaretPlace() {
    // During a run the status line belongs to "Running...", which a caret move must not overwrite.
    if (console_ && console_->Running()) {
        return;
    }
    int line = 0;
    int column = 0;
    editor_->getCursorPosition(&line, &column);
    QString text = QString("%1: %2").arg(line + 1).arg(column + 1);
    if (console_ && console_->Modified()) {
        text += "    Modified";
    }
    status_->showMessage(text);
}

// One action serves both purposes. It asks the console, not the button's text, whether a script is
// running.
void Tf_RunScript::RunOrStop() {
    if (console_->Running()) {
        console_->Stop();
        return;
    }
    // The log comes to the front before the run starts, so its output can be seen from the first
    // line.
    pages_->setCurrentWidget(log_);
    // Run is called from a Qt slot, and exceptions must not travel through Qt's event loop.
    ReportEscapes([this] { console_->Run(); });
}

void Tf_RunScript::showEvent(QShowEvent* event) {
    // Only the first show restores the placement, so hiding and showing the window again keeps
    // where the user has moved it.
    if (!placed_) {
        placed_ = true;
        FormPlacement(program_.UserSettings(), kRunScriptSection).Restore(*this);
        // Typing goes into the script, not into the language box.
        editor_->setFocus();
    }
    TForm_predek::showEvent(event);
}

// QDialog passes accept, reject and the close button through here, so one check covers them all.
// Returning without calling the base keeps the dialog open.
void Tf_RunScript::done(int result) {
    if (!console_->MayClose()) {
        return;
    }
    // A window that was never shown has no placement of its own, so the stored one is left alone.
    if (placed_) {
        FormPlacement(program_.UserSettings(), kRunScriptSection).Save(*this);
    }
    TForm_predek::done(result);
}

// Each call builds a new console that lives until exec() returns. The callbacks keep references to
// program and context, so both have to outlive the registered entries.
void InstallScriptConsole(TGlobal& program, ScriptingContext& context) {
    DesignDialogs().scriptConsole = [&program, &context](IDesignWindow& window) {
        Tf_RunScript console(program, context, &window.Project());
        console.exec();
    };
    TemplateEditorDialogs().scriptConsole = [&program, &context](QWidget*, TProjekt& model) {
        Tf_RunScript console(program, context, &model);
        console.exec();
    };
}

}  // namespace zentaro
