#pragma once

#include <functional>
#include <memory>

#include "scripting/dialogs/AlterScriptSession.h"
#include "shell/forms/TForm_predek.h"
#include "versions/ui/ComparisonIcons.h"

class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zentaro {

struct ScriptingContext;
class TGlobal;

// "Altering scripts": the changed entities of a comparison to tick, the run of the model's
// "AlterScript" template on them, and the script's "Log". The run button stops a running script;
// closing during a run stops it and closes once the run has ended.
class Tf_proj_compare_script : public TForm_predek, private AlterScriptView {
    Q_OBJECT

public:
    // openTemplates: the templates editor of the new model's window; none: the button is disabled.
    Tf_proj_compare_script(TGlobal& global, ScriptingContext& context, TProjZmeny& changes, TProjekt& oldModel,
                           TProjekt& newModel, std::function<void()> openTemplates, QWidget* owner = nullptr);
    ~Tf_proj_compare_script() override;

    AlterScriptSession& Session() const { return *session_; }
    QTreeWidget* Tree() const { return tree_; }
    QPlainTextEdit* LogView() const { return log_; }
    QTabWidget* Pages() const { return pages_; }
    QToolButton* RunButton() const { return run_; }
    QToolButton* TemplatesButton() const { return templates_; }

protected:
    void done(int result) override;

private:
    void BuildWindow();
    void FillTree();
    void Ticked(QTreeWidgetItem* item);

    void ShowLog() override;
    void LogChanged() override;
    void StateChanged() override;
    void CloseLater() override;

    std::function<void()> openTemplates_;
    QTabWidget* pages_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    QToolButton* templates_ = nullptr;
    QToolButton* run_ = nullptr;
    std::unique_ptr<AlterScriptSession> session_;
    ComparePictureIcons icons_;
};

// Fills the comparison dialog's alter-script entry; RemoveAlterScriptDialog empties it.
void InstallAlterScriptDialog(TGlobal& global, ScriptingContext& context);
void RemoveAlterScriptDialog();

}  // namespace zentaro
