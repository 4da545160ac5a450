#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

#include "generator/engine/GeneratorHost.h"
#include "generator/job/ScriptGenerationJob.h"
#include "scripting/ui/LogBatch.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QGroupBox;
class QTabWidget;
class QToolButton;

namespace zentaro {

class TGlobal;
class TUVEdit;

// What the program lends the "Script Generating" dialog.
struct ScriptGenerationSetup {
    GeneratorScripting scripting;
    // The model check by script; unset: "Check Script" stays disabled.
    std::function<bool(TProjekt& model, StringList& lines)> verify;
};

// The "Script Generating" dialog: shows and forwards; the decisions are the job's and its
// choices'. The run stays on this thread: every macro call lets the window breathe (at most every
// 50 ms), so Stop works while Generate, the options and closing are refused.
class Tf_template : public TForm_predek, private GeneratorHost, private GeneratorLog {
    Q_OBJECT

public:
    Tf_template(TGlobal& program, QWidget* owner, TProjekt& model, UiPrompt& prompt,
                const ScriptGenerationSetup& setup);
    ~Tf_template() override;

    ScriptGenerationJob& Job() { return *job_; }
    QPushButton* GenerateButton() const { return generate_; }
    QPushButton* StopButton() const { return stop_; }
    QLabel* ElapsedLabel() const { return elapsed_; }
    QPlainTextEdit* Memo() const { return memo_; }
    QPushButton* DefaultButton() const { return default_; }
    QPushButton* HelpButton() const { return help_; }
    QTabWidget* Pages() const { return pages_; }

    // Refused while a run goes on.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    UiPrompt& Prompt() override;
    GeneratorLog& Log() override { return *this; }
    void ShowMessage(const std::string& text) override;
    void Breathe() override;
    void Write(const std::string& text) override;
    void WriteLine(const std::string& text) override;
    void Clear() override;

    QWidget* BuildWhatPage();
    QWidget* BuildHowPage();
    QWidget* BuildEntityPage();
    QToolButton* SelectionButton(const char* text, const char* hint, const std::function<void()>& action);
    void ShowChoices();
    void ShowEntities();
    void SetRunning(bool running);
    void Generate();
    void SaveAsDefault();
    void ChooseFile();
    std::filesystem::path AskFile(const std::filesystem::path& start);

    TGlobal& program_;
    UiPrompt& prompt_;
    TProjekt& model_;
    std::unique_ptr<ScriptGenerationJob> job_;
    std::array<QCheckBox*, kGenerationBoxCount> boxes_{};
    std::array<QComboBox*, kIntegrityComboCount> combos_{};
    QGroupBox* optionsGroup_ = nullptr;
    QComboBox* nameCase_ = nullptr;
    QCheckBox* checkScript_ = nullptr;
    QLineEdit* file_ = nullptr;
    QToolButton* fileButton_ = nullptr;
    QListWidget* entities_ = nullptr;
    QComboBox* submodels_ = nullptr;
    QCheckBox* selectedOnly_ = nullptr;
    QScrollArea* userFields_ = nullptr;
    std::unique_ptr<TUVEdit> userFieldEditor_;
    QPlainTextEdit* memo_ = nullptr;
    std::unique_ptr<LogBatch> log_;  // the lines of a run: a warning a table stays quick
    QLabel* elapsed_ = nullptr;
    QLabel* progress_ = nullptr;
    QPushButton* generate_ = nullptr;
    QPushButton* view_ = nullptr;
    QPushButton* exit_ = nullptr;
    QPushButton* stop_ = nullptr;
    // The control that had the focus when a run disabled it; it gets it back after the run.
    QPointer<QWidget> focusBeforeRun_;
    QPushButton* default_ = nullptr;
    QPushButton* help_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QElapsedTimer sinceBreath_;
    int callsUnclocked_ = 0;  // Breathe calls since it last read the clock
    bool showing_ = false;
};

// Fills the model window's entry of the dialog; "Generate Script" opens it on the window's model.
void InstallScriptGenerationDialog(TGlobal& program, ScriptGenerationSetup setup);

}  // namespace zentaro
