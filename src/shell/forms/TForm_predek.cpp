#include "shell/forms/TForm_predek.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "project/settings/TGlobal.h"
#include "shell/common/HelpViewer.h"
#include "shell/common/UiConversions.h"

namespace zentaro {

TForm_predek::TForm_predek(QWidget* owner, FontChoice font) : QDialog(nullptr) {
    if (font == FontChoice::Global && Global != nullptr) {
        setFont(ToUiFont(Global->Settings.GlobalFont));
    }
}

void TForm_predek::ShowHelp() const {
    if (helpContext_ != 0) {
        ShowHelpContext(helpContext_);
    }
}

void TForm_predek::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TForm_predek::done(int result) {
    accepted_ = result == QDialog::Accepted;
    QDialog::done(result);
}

void TForm_predek::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && helpContext_ != 0) {
        ShowHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zentaro
