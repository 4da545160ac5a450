/*
 * Runs the frame of a dialog for one index or key. A derived class adds its pages and then calls
 * FinishBuild; OK goes through Ok to PushControls and PartOk, and closing goes through done, which
 * saves the placement.
 */
#include "editors/common/KeyPartDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>

#include "editors/common/EditorPages.h"
#include "editors/common/NamedControls.h"
#include "editors/common/PagedPlacement.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"

namespace zentaro {

KeyPartDialog::KeyPartDialog(TGlobal& program, TProjekt& project, std::string section, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      section_(std::move(section)),
      pages_(new QTabWidget(this)) {}

KeyPartDialog::~KeyPartDialog() = default;

void KeyPartDialog::FinishBuild(int width, int height) {
    QDialogButtonBox* buttons = LayOutEditor(*this, *pages_);
    QPushButton* ok = NamedButton(*buttons, "&OK", "b_ok");
    ok->setDefault(true);
    QPushButton* cancel = NamedButton(*buttons, "&Cancel", "b_cancel");
    connect(ok, &QPushButton::clicked, this, &KeyPartDialog::Ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(width, height);
    // Comes after the resize, so that a stored size replaces the default one, and after the pages,
    // since the stored page is limited to those present.
    RestorePlacement(program_, section_, *this, *pages_);
}

void KeyPartDialog::Ok() {
    PushControls();
    // The warning does not stop OK: PartOk still decides whether the dialog closes.
    typed_.WarnIfLost(project_.GetPrompt());
    if (PartOk()) {
        accept();
    }
}

void KeyPartDialog::done(int result) {
    SavePlacement(program_, section_, *this, *pages_);
    // The result passed in is not used: PartAccepted alone decides what the caller sees.
    TForm_predek::done(PartAccepted() ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace zentaro
