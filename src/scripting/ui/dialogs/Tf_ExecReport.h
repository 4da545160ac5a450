#pragma once

#include <string>

#include "scripting/dialogs/ExecReport.h"
#include "scripting/host/ScriptUi.h"
#include "scripting/ui/dialogs/Tf_ExecScript.h"

class QLineEdit;
class QToolButton;

namespace zentaro {

class TProjZmeny;

// The two models and the changes of a finished comparison, for its reports.
struct ReportComparison {
    TProjekt& oldModel;
    TProjekt& newModel;
    TProjZmeny& changes;
};

// The window of the dialogs that write a report file: the script dialog's window with the output
// file, its chooser and "View", and "Generate" in place of "Run".
class Tf_ExecReport : public Tf_ExecScript, protected ExecReportView {
    Q_OBJECT

public:
    ExecReport& Report() const { return *report_; }
    QLineEdit* OutputFile() const { return file_; }
    QToolButton* ChooseButton() const { return choose_; }
    QPushButton* ViewButton() const { return view_; }

protected:
    // chooser: the output file's filter and extension; lastTemplateKey: the stored value that keeps
    // the last template's name.
    Tf_ExecReport(TGlobal& program, ScriptingContext& context, TProjekt* model, FileChooserRequest chooser,
                  const char* lastTemplateKey);

    void OpenReport(std::unique_ptr<ExecReport> report);
    // Asks for a file while the field names none the run can write; false when cancelled.
    bool HaveOutputFile();

    void ShowOutputFile(const std::string& file) override;
    void StateChanged() override;
    void RestoreSettings(const FormPlacement& placement) override;
    void SaveSettings(const FormPlacement& placement) const override;
    // Generates once a file the run can write is named.
    void RunClicked() override;

private:
    void ChooseFile();
    void ViewFile();

    FileChooserRequest chooser_;
    const char* lastTemplateKey_;
    QLineEdit* file_ = nullptr;
    QToolButton* choose_ = nullptr;
    QPushButton* view_ = nullptr;
    ExecReport* report_ = nullptr;
};

}  // namespace zentaro
