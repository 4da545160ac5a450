#include "shell/forms/TForm_predek.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "project/settings/GlobalSettings.h"
#include "shell/common/HelpViewer.h"
#include "shell/common/UiConversions.h"

namespace zentaro {

TForm_predek::TForm_predek(const GlobalSettings& settings, QWidget* owner) : QDialog(owner) {
    setFont(ToUiFont(settings.GlobalFont));
}

TForm_predek::TForm_predek(OwnFont) : QDialog(nullptr) {}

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
    // Before the first show the form has no size of its own yet: it will open at its size hint.
    const QSize size =
        isVisible() || testAttribute(Qt::WA_Resized) ? frameGeometry().size() : sizeHint().expandedTo(minimumSize());
    QRect frame(QPoint(), size);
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
