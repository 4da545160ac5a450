#pragma once

#include <memory>

#include "scripting/dialogs/ScriptConsoleView.h"
#include "shell/forms/TForm_predek.h"

class QAction;
class QComboBox;
class QStatusBar;
class QPlainTextEdit;
class QTabWidget;
class QsciScintilla;

namespace zentaro {

class HighlightLexer;
class ScriptConsole;
struct ScriptingContext;
class TGlobal;
class TProjekt;

// The script console: the user writes or loads a script, runs it on the model and reads its
// "Log" on the second page. The decisions are ScriptConsole's; the window shows and forwards.
class Tf_RunScript : public TForm_predek, private ScriptConsoleView {
    Q_OBJECT

public:
    // model: the active model, or none.
    Tf_RunScript(TGlobal& program, ScriptingContext& context, TProjekt* model);
    ~Tf_RunScript() override;

    ScriptConsole& Console() { return *console_; }
    QsciScintilla* Editor() const { return editor_; }
    QPlainTextEdit* LogPage() const { return log_; }
    QComboBox* Languages() const { return languages_; }
    QTabWidget* Pages() const { return pages_; }
    QAction* LoadAction() const { return load_; }
    QAction* SaveAction() const { return save_; }
    QAction* RunAction() const { return run_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Closing asks about changes first and waits for a running script.
    void done(int result) override;

private:
    std::string ScriptText() const override;
    void SetScriptText(const std::string& text) override;
    void AppendLog(const std::string& text) override;
    void ClearLog() override;
    std::string LogText() const override;
    void StateChanged() override;

    void BuildWindow();
    void SetHighlighter(int32_t languageId);
    void RunOrStop();
    void ShowCaretPlace();

    TGlobal& program_;
    QsciScintilla* editor_;
    QPlainTextEdit* log_;
    QComboBox* languages_;
    QTabWidget* pages_;
    QStatusBar* status_;
    QAction* load_ = nullptr;
    QAction* save_ = nullptr;
    QAction* run_ = nullptr;
    HighlightLexer* lexer_ = nullptr;
    bool placed_ = false;
    std::unique_ptr<ScriptConsole> console_;
};

// Fills the "Script console" entries of the diagram window and of the templates editor: the
// console, modal, on their model.
void InstallScriptConsole(TGlobal& program, ScriptingContext& context);

}  // namespace zentaro
