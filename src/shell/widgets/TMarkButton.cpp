/*
 * A press records whether Shift was held, and both the release and the painting read that flag,
 * which stays until the next press. A button that ends up checked after a Shift click therefore
 * keeps its blue frame once the mouse is up.
 */
#include "shell/widgets/TMarkButton.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace zentaro {

void TMarkButton::mousePressEvent(QMouseEvent* event) {
    shiftClick_ = (event->modifiers() & Qt::ShiftModifier) != 0;
    QToolButton::mousePressEvent(event);
}

void TMarkButton::mouseReleaseEvent(QMouseEvent* event) {
    // Without a listener a Shift click goes to the base class and counts as an ordinary click.
    const bool listened = isSignalConnected(QMetaMethod::fromSignal(&TMarkButton::ClickShift));
    if (shiftClick_ && listened && event->button() == Qt::LeftButton && isDown() &&
        hitButton(event->position().toPoint())) {
        // Instead of the ordinary click: the listener decides whether the button stays down.
        setDown(false);
        emit ClickShift();
        event->accept();
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

void TMarkButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    if (!shiftClick_ || !(isDown() || isChecked())) {
        return;
    }
    QPainter painter(this);
    painter.setPen(QPen(QColor(0, 0, 255), 2));
    const QRect clip = event->rect();
    const QPoint corners[] = {{0, 0}, {clip.right(), 0}, {clip.right(), clip.bottom()}, {0, clip.bottom()}, {0, 0}};
    painter.drawPolyline(corners, 5);
}

}  // namespace zentaro
