/*
 * Puts eight verification check boxes into the script dialog window and keeps them in step with an
 * ExVerify object, which holds their real state. A click travels from a box to SetChecked;
 * ShowBoxes brings the state back from Checked and Enabled. The constructor creates the boxes
 * before it opens the dialog, so a refresh during opening finds them in place. The installers at
 * the end make the window reachable from the model window and the templates editor.
 */
#include "scripting/ui/dialogs/Tf_ExVerify.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "generator/ui/TemplateEditorEntries.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"

namespace zentaro {

namespace {

struct VerifyBoxText {
    const char* caption;
    const char* name;
};

// The order must follow VerifyBox, because a row's index is cast to that enum.
constexpr std::array<VerifyBoxText, kVerifyBoxCount> kVerifyBoxTexts = {{
    {"Execute basic model verification", "chBasicVerif"},
    {"Verify ERD", "chValidERD"},
    {"Verify DFD", "chValidDFD"},
    {"Verify DFD against the ERD", "chValidERDDFD"},
    {"Show warnings", "chShowWarnings"},
    {"Show hints", "chShowHints"},
    {"Duplicate relationships", "chValidDuplRel"},
    {"Duplicate entities", "chValidDuplEnt"},
}};

}  // namespace

Tf_ExVerify::Tf_ExVerify(TGlobal& program, ScriptingContext& context, TProjekt* model)
    : Tf_ExecScript(program, context, model) {
    setWindowTitle("Model verification");
    auto* grid = new QGridLayout;
    for (size_t i = 0; i < kVerifyBoxCount; ++i) {
        auto* box = new QCheckBox(kVerifyBoxTexts[i].caption);
        box->setObjectName(kVerifyBoxTexts[i].name);
        boxes_[i] = box;
        // The basic check over its five, the duplicity boxes in a column of their own.
        const int row = i == 0 ? 0 : i < 6 ? static_cast<int>(i) : static_cast<int>(i) - 5;
        // Indexes 0 to 5 fill rows 0 to 5 of column 0; 6 and 7 land in rows 1 and 2 of column 1.
        const int column = i < 6 ? 0 : 1;
        grid->addWidget(box, row, column);
        const auto which = static_cast<VerifyBox>(i);
        connect(box, &QCheckBox::toggled, this, [this, which](bool on) {
            if (verification_ != nullptr) {
                verification_->SetChecked(which, on);
            }
        });
    }
    BodyLayout()->addLayout(grid);
    auto dialog = std::make_unique<ExVerify>(SetupFor(), static_cast<ExVerifyView&>(*this));
    // Kept before the move, as Open hands ownership to the base window.
    verification_ = dialog.get();
    FitMinimumSize();
    Open(std::move(dialog));
    ShowBoxes();
    // No run is about to end here and flush the batched log, so the notice is flushed by hand.
    if (const char* notice = verification_->OpeningNotice(); *notice != '\0') {
        AppendLogLine(notice);
        FlushLog();
    }
}

void Tf_ExVerify::ShowBoxes() {
    if (verification_ == nullptr) {
        return;
    }
    for (size_t i = 0; i < kVerifyBoxCount; ++i) {
        const auto which = static_cast<VerifyBox>(i);
        // Without the blocker, setChecked would emit toggled and send the state back to
        // SetChecked.
        const QSignalBlocker quiet(boxes_[i]);
        boxes_[i]->setChecked(verification_->Checked(which));
        boxes_[i]->setEnabled(verification_->Enabled(which));
    }
}

void Tf_ExVerify::StateChanged() {
    Tf_ExecScript::StateChanged();
    ShowBoxes();
}

void InstallVerificationDialog(TGlobal& program, ScriptingContext& context) {
    DesignDialogs().verification = [&program, &context](IDesignWindow& window) {
        Tf_ExVerify dialog(program, context, &window.Project());
        dialog.exec();
    };
    TemplateEditorDialogs().verification = [&program, &context](QWidget*, TProjekt& model) {
        Tf_ExVerify dialog(program, context, &model);
        dialog.exec();
    };
}

}  // namespace zentaro
