#pragma once

#include <QSize>
#include <memory>
#include <optional>
#include <string>

#include "scripting/dialogs/ExecScript.h"
#include "scripting/dialogs/ExecScriptView.h"
#include "scripting/ui/LogBatch.h"
#include "shell/forms/TForm_predek.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QVBoxLayout;

namespace zentaro {

class FormPlacement;
class IVariableEditor;
class TGlobal;

// The window of the dialogs that run one chosen script template: the template and language boxes,
// the variables on "Settings", the template's properties and the "Log". The decisions are the
// ExecScript's that a derived window hands to Open; this window shows and forwards.
class Tf_ExecScript : public TForm_predek, protected ExecScriptView {
    Q_OBJECT

public:
    ~Tf_ExecScript() override;

    ExecScript& Dialog() const { return *dialog_; }
    QComboBox* Templates() const { return templates_; }
    QComboBox* Languages() const { return languages_; }
    QTabWidget* Pages() const { return pages_; }
    QScrollArea* SettingsPage() const { return settings_; }
    QWidget* PropertiesPage() const { return properties_; }
    QWidget* PropertiesPanel() const { return panel_; }
    QPlainTextEdit* LogPage() const { return log_; }
    QPushButton* RunButton() const { return run_; }
    QPushButton* ExitButton() const { return exit_; }
    QPushButton* HelpButton() const { return help_; }
    // The value shown beside a property label ("Author :" ...).
    QString PropertyText(const QString& label) const;
    std::string LogText() const;
    // A size that wins over the stored placement (0: keep that side).
    void RequestSize(int width, int height);

protected:
    // model: the active model, or none.
    Tf_ExecScript(TGlobal& program, ScriptingContext& context, TProjekt* model);

    // What a derived window hands its decisions: this window as their view, the lists it walks
    // and the program's languages.
    ExecScript::Setup SetupFor();
    // Takes the decisions and runs their opening steps.
    void Open(std::unique_ptr<ExecScript> dialog);

    // The stored window settings ("report1"); derived windows keep their own values beside them.
    virtual void RestoreSettings(const FormPlacement& placement);
    virtual void SaveSettings(const FormPlacement& placement) const;
    // The Run button's work; derived windows set up their objects around the base's.
    virtual void RunClicked();

    // Rows a derived window adds between the boxes and the pages, and buttons beside Run.
    QVBoxLayout* BodyLayout() const { return body_; }
    // The window is never smaller than what its controls need (at least 395 x 400).
    void FitMinimumSize();
    QHBoxLayout* ButtonLayout() const { return buttons_; }
    QLabel* TemplateLabel() const { return templateLabel_; }
    QLabel* LanguageLabel() const { return languageLabel_; }

    void SetTemplateItems(const std::vector<std::string>& captions, int selected) override;
    void SetLanguageItems(const std::vector<std::string>& names, int selected) override;
    void ShowProperties(const TTemplate* shown) override;
    void BuildVariableControls() override;
    void ReadVariableValues() override;
    void ShowPage(Page page) override;
    // The log takes the lines in batches: long runs stay quick.
    void AppendLogLine(const std::string& text) override;
    void ClearLog() override;
    // Shows the log's last lines once the run has ended.
    void StateChanged() override;
    void FlushLog() const { logBatch_->Flush(); }
    void CloseLater() override;

    void showEvent(QShowEvent* event) override;
    // Closing during a run asks first; the window goes once the run has returned.
    void done(int result) override;

    TGlobal& Program() const { return program_; }
    ScriptingContext& Context() const { return context_; }
    TProjekt* Model() const { return model_; }

private:
    void BuildWindow();
    QWidget* BuildProperties();

    TGlobal& program_;
    ScriptingContext& context_;
    TProjekt* model_;
    QLabel* templateLabel_ = nullptr;
    QLabel* languageLabel_ = nullptr;
    QComboBox* templates_ = nullptr;
    QComboBox* languages_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QScrollArea* settings_ = nullptr;
    QWidget* properties_ = nullptr;
    QSplitter* propertiesSplitter_ = nullptr;
    QWidget* panel_ = nullptr;
    QGridLayout* values_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    std::unique_ptr<LogBatch> logBatch_;
    QHBoxLayout* buttons_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* exit_ = nullptr;
    QPushButton* help_ = nullptr;
    bool placed_ = false;
    int panelHeight_ = 0;  // as the user set it or as stored; 0: never set
    std::optional<QSize> requestedSize_;
    std::unique_ptr<IVariableEditor> variableEditor_;
    std::unique_ptr<ExecScript> dialog_;
};

}  // namespace zentaro
