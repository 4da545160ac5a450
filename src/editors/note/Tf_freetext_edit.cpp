/*
 * Edits the text and the two frame flags of a note. The constructor fills the controls from the
 * logic's working copy, and StoreValues writes them back to that copy. Ok stores, warns about lost
 * text and lets the logic finish; a close without OK stores too, so that the logic can decide on
 * the current contents whether the dialog may go.
 */
#include "editors/note/Tf_freetext_edit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editors/common/EditorPages.h"
#include "editors/common/NamedControls.h"
#include "editors/common/PagedPlacement.h"
#include "editors/common/TypedText.h"
#include "model/objects/TFreetext.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"

namespace zentaro {

namespace {

constexpr const char* kFreeTextSection = "EditorFreeText";

}  // namespace

// pages_ is declared before text_, so the tab widget exists when AddMemoPage adds the first page
// to it in the initializer list.
Tf_freetext_edit::Tf_freetext_edit(TGlobal& program, TProjekt& project, TFreetext& note, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      logic_(project, note, program.ConfirmDiscardEnabled),
      pages_(new QTabWidget(this)),
      text_(AddMemoPage(*pages_, "Text", "Memo1")) {
    setWindowTitle("Text block");
    setObjectName("f_freetext_edit");
    auto* display = new QWidget(pages_);
    auto* flags = new QVBoxLayout(display);
    frameOnMonitor_ = new QCheckBox("Frame on Monitor", display);
    frameOnMonitor_->setObjectName("ch_framemonitor");
    frameOnPrinter_ = new QCheckBox("Frame on Printer", display);
    frameOnPrinter_->setObjectName("ch_frameprinter");
    flags->addWidget(frameOnMonitor_);
    flags->addWidget(frameOnPrinter_);
    flags->addStretch(1);
    pages_->addTab(display, "Display");

    QDialogButtonBox* buttons = LayOutEditor(*this, *pages_);
    QPushButton* ok = NamedButton(*buttons, "&OK", "b_ok");
    connect(ok, &QPushButton::clicked, this, &Tf_freetext_edit::Ok);
    connect(NamedButton(*buttons, "&Cancel", "b_cancel"), &QPushButton::clicked, this, &QDialog::reject);

    const TFreetext& working = logic_.Working();
    text_->setPlainText(LinesText(working.TEXT));
    frameOnMonitor_->setChecked(working.FrameOnMonitor);
    frameOnPrinter_->setChecked(working.FrameOnPrinter);
    resize(420, 300);
    RestorePlacement(program_, kFreeTextSection, *this, *pages_);
}

void Tf_freetext_edit::StoreValues() {
    TFreetext& working = logic_.Working();
    working.TEXT = typed_.Lines(text_->toPlainText());
    working.FrameOnMonitor = frameOnMonitor_->isChecked();
    working.FrameOnPrinter = frameOnPrinter_->isChecked();
}

// logic_.Ok() must run before accept, because done would otherwise find Accepted() false and treat
// this as a close without OK.
void Tf_freetext_edit::Ok() {
    StoreValues();
    typed_.WarnIfLost(project_.GetPrompt());
    logic_.Ok();
    accept();
}

void Tf_freetext_edit::done(int result) {
    // After OK the values are already stored and the question is skipped. In the other case
    // returning without calling the base keeps the dialog open, with the typed text still in its
    // controls and no placement saved.
    if (!logic_.Accepted()) {
        StoreValues();
        if (!logic_.MayClose()) {
            return;
        }
    }
    SavePlacement(program_, kFreeTextSection, *this, *pages_);
    TForm_predek::done(logic_.Accepted() ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace zentaro
