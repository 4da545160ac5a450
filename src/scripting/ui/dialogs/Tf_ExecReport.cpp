/*
 * Adds an output file row and a View button to the script dialog window and turns its Run button
 * into Generate. The path is kept by the ExecReport: typing and the chooser pass it on through
 * SetOutputFile, while ShowOutputFile changes just the field. A derived window has to call
 * OpenReport before the window is used, since the button handlers use report_ without a check.
 */
#include "scripting/ui/dialogs/Tf_ExecReport.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/ui/ReportEscapes.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro {

Tf_ExecReport::Tf_ExecReport(TGlobal& program, ScriptingContext& context, TProjekt* model, FileChooserRequest chooser,
                             const char* lastTemplateKey)
    : Tf_ExecScript(program, context, model), chooser_(std::move(chooser)), lastTemplateKey_(lastTemplateKey) {
    TemplateLabel()->setText("Report");
    LanguageLabel()->setText("Localized report version");
    RunButton()->setText("&Generate");

    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Output file");
    file_ = new QLineEdit;
    file_->setObjectName("Ed_File");
    label->setBuddy(file_);
    choose_ = new QToolButton;
    choose_->setObjectName("SbSelectFile");
    choose_->setText("...");
    row->addWidget(file_, 1);
    row->addWidget(choose_);
    BodyLayout()->addWidget(label);
    BodyLayout()->addLayout(row);

    view_ = new QPushButton("&View");
    view_->setObjectName("b_view");
    view_->setEnabled(false);
    // Keeps View from becoming the default button when it gets the focus, so Enter still means
    // Exit.
    view_->setAutoDefault(false);
    ButtonLayout()->insertWidget(ButtonLayout()->indexOf(RunButton()), view_);

    // textEdited fires for the user's typing but not for setText, so ShowOutputFile does not come
    // back through here.
    connect(file_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (report_ != nullptr) {
            report_->SetOutputFile(text.toStdString());
        }
    });
    connect(choose_, &QToolButton::clicked, this, &Tf_ExecReport::ChooseFile);
    connect(view_, &QPushButton::clicked, this, &Tf_ExecReport::ViewFile);
}

void Tf_ExecReport::OpenReport(std::unique_ptr<ExecReport> report) {
    // Set before Open, whose Init may already lead to StateChanged; the base window owns the
    // object from then on.
    report_ = report.get();
    Open(std::move(report));
}

void Tf_ExecReport::ShowOutputFile(const std::string& file) {
    const QSignalBlocker quiet(file_);
    file_->setText(QString::fromStdString(file));
}

void Tf_ExecReport::StateChanged() {
    Tf_ExecScript::StateChanged();
    const bool enabled = report_ != nullptr && report_->FileEnabled();
    file_->setEnabled(enabled);
    choose_->setEnabled(enabled);
    view_->setEnabled(enabled);
}

void Tf_ExecReport::RestoreSettings(const FormPlacement& placement) {
    // Has to precede the base call, which ends with RestoreLastTemplate. The name is stored as
    // UTF-8 and held in code page 1250; a missing value becomes an empty name.
    Dialog().LastTemplate = cp1250::FromUtf8(placement.ReadString(lastTemplateKey_).value_or(""));
    Tf_ExecScript::RestoreSettings(placement);
}

void Tf_ExecReport::SaveSettings(const FormPlacement& placement) const {
    Tf_ExecScript::SaveSettings(placement);
    placement.WriteString(lastTemplateKey_, cp1250::ToUtf8(Dialog().LastTemplate));
}

void Tf_ExecReport::RunClicked() {
    if (HaveOutputFile()) {
        ReportEscapes([this] { report_->Generate(); });
    }
}

void Tf_ExecReport::ChooseFile() {
    if (Context().ui == nullptr) {
        return;
    }
    FileChooserRequest request = chooser_;
    const std::filesystem::path current = report_->OutputPath();
    // With D:/out/a.htm as the current path the chooser starts in D:/out; with no path it starts
    // in the model's folder.
    request.initialDir = current.empty() ? report_->ModelFolder() : current.parent_path();
    const std::filesystem::path chosen = Context().ui->ChooseSaveFile(request);
    // An empty answer leaves the earlier file in place.
    if (!chosen.empty()) {
        ShowOutputFile(chosen.string());
        report_->SetOutputFile(chosen.string());
    }
}

bool Tf_ExecReport::HaveOutputFile() {
    // Asks at most once per click; the path is then read again, so a cancelled chooser gives false
    // and nothing is generated.
    if (report_->OutputPath().empty()) {
        ChooseFile();
    }
    return !report_->OutputPath().empty();
}

void Tf_ExecReport::ViewFile() {
    const std::filesystem::path file = report_->OutputPath();
    if (file.empty() || Context().ui == nullptr) {
        return;
    }
    std::string error;
    const std::string url = QUrl::fromLocalFile(QString::fromStdString(file.string())).toString().toStdString();
    if (!Context().ui->OpenUrl(url, &error)) {
        Context().prompt.Ask(file.string() + ": " + error, PromptIcon::Error, PromptButtons::Ok);
    }
    QCoreApplication::processEvents();
}

}  // namespace zentaro
