#include "diagram/qt/window/TMyHintWindow.h"

#include <QToolTip>

#include "diagram/qt/QtConversions.h"
#include "model/common/Text.h"

namespace zentaro {

void TMyHintWindow::ShowFor(const ShapeRef& object, const std::string& text, QPoint screenPoint) {
    if (object.kind < 0) {
        Hide();
        object_ = {};
        return;
    }
    const bool blank = TrimBlanks(text).empty();
    if (!(object == object_)) {
        if (blank) {
            Hide();
        } else {
            ShowHintAt(text, screenPoint);
            object_ = object;
        }
    } else if (text != text_) {
        if (blank) {
            Hide();
        } else {
            ShowHintAt(text, screenPoint);
        }
    }
    text_ = text;
}

void TMyHintWindow::ShowHintAt(const std::string& text, QPoint screenPoint) {
    Hide();
    QToolTip::showText(screenPoint + QPoint(15, 15), ToQString(TrimBlanks(text)), &owner_);
    shown_ = true;
}

void TMyHintWindow::Hide() {
    if (shown_) {
        QToolTip::hideText();
        shown_ = false;
    }
}

}  // namespace zentaro
