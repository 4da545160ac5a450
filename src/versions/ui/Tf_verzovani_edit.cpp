#include "versions/ui/Tf_verzovani_edit.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "project/settings/GlobalSettings.h"

namespace zentaro {

namespace {
constexpr int32_t kNewProjectHelp = 605;
}

Tf_verzovani_edit::Tf_verzovani_edit(const GlobalSettings& settings, UiPrompt& prompt, QWidget* owner)
    : TForm_predek(settings, owner),
      prompt_(prompt),
      // A relative name lands in the models folder, else in the home folder.
      modelsFolder_(settings.files.empty() ? QDir::homePath().toStdString() : settings.files) {
    setWindowTitle("New project");
    SetHelpContext(kNewProjectHelp);
    chooseFile = [](QWidget* parent) {
        QFileDialog dialog(parent, "New project", QString(), "Version manager files (*.dp2);;All files (*.*)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("dp2");
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles()[0]
                                                                                       : QString();
    };

    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    // The name is typed or chosen with "...".
    auto* fileLabel = new QLabel("Project &file", this);
    fileName_ = new QLineEdit(this);
    fileName_->setMinimumWidth(320);
    fileName_->setPlaceholderText("Name of the new project (*.dp2)");
    fileLabel->setBuddy(fileName_);
    auto* browse = new QPushButton("...", this);
    browse->setToolTip("Choose the project file");
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(fileName_);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);

    auto* group = new QGroupBox("Start version counting with", this);
    auto* groupLayout = new QHBoxLayout(group);
    zero_ = new QRadioButton("0.0", group);
    one_ = new QRadioButton("1.0", group);
    one_->setChecked(true);
    groupLayout->addWidget(zero_);
    groupLayout->addWidget(one_);
    layout->addWidget(group);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(box);
    connect(browse, &QPushButton::clicked, this, &Tf_verzovani_edit::Browse);
    connect(box, &QDialogButtonBox::accepted, this, &Tf_verzovani_edit::Confirm);
    connect(box, &QDialogButtonBox::rejected, this, &Tf_verzovani_edit::reject);
    connect(box, &QDialogButtonBox::helpRequested, this, &Tf_verzovani_edit::ShowHelp);
}

NewProjectAnswers Tf_verzovani_edit::Answers() const {
    return {NewProjectFile(fileName_->text().toStdString(), modelsFolder_), zero_->isChecked() ? 0 : 1};
}

void Tf_verzovani_edit::Browse() {
    const QString file = chooseFile(this);
    if (!file.isEmpty()) {
        fileName_->setText(file);
    }
}

void Tf_verzovani_edit::Confirm() {
    if (AcceptNewProject(prompt_, Answers())) {
        accept();
    }
}

}  // namespace zentaro
