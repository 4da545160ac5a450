/*
 * Lets the mouse drag and resize a panel within its parent, and passes painting and mouse events
 * on to the owner's handlers. A press stores the zone it hit and its point; each move hands both
 * to PanelDragStep and applies the bounds that come back. The zone stays fixed until the release,
 * so a resize keeps its edge even when the pointer strays from it.
 */
#include "diagram/qt/TMvpanel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "diagram/qt/QtConversions.h"

namespace zentaro {

namespace {

Qt::CursorShape ShapeOf(PanelCursor cursor) {
    switch (cursor) {
        case PanelCursor::SizeNWSE:
            return Qt::SizeFDiagCursor;
        case PanelCursor::SizeNESW:
            return Qt::SizeBDiagCursor;
        case PanelCursor::SizeWE:
            return Qt::SizeHorCursor;
        case PanelCursor::SizeNS:
            return Qt::SizeVerCursor;
        case PanelCursor::Default:
            break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

TMvpanel::TMvpanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    // Without tracking, moves arrive only while a button is down, and the cursor would not change
    // over the edges.
    setMouseTracking(true);
}

void TMvpanel::paintEvent(QPaintEvent* event) {
    if (OnPanelPaint) {
        QPainter painter(this);
        OnPanelPaint(*this, painter);
    }
}

void TMvpanel::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // The handler runs before movable_ is read, so it can still allow or forbid the drag for this
    // press.
    if (OnMouseDown) {
        OnMouseDown(ButtonOf(*event), ShiftOf(*event), p);
    }
    if (movable_) {
        buttonHeld_ = true;
        zone_ = HitZone(p.x(), p.y());
        press_ = p;
    }
}

void TMvpanel::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) {
        OnMouseUp(ButtonOf(*event), ShiftOf(*event), event->position().toPoint());
    }
    if (movable_) {
        buttonHeld_ = false;
        zone_ = panel_zone::kInside;
    }
}

void TMvpanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const ShiftState shift = ShiftOf(*event);
    if (OnMouseMove) {
        OnMouseMove(shift, p);
    }
    // Ends a drag whose release never came here, and one begun with another button, since a press
    // of any button sets buttonHeld_.
    if (!shift.Has(ShiftState::kLeft)) {
        buttonHeld_ = false;
    }
    if (!movable_) {
        return;
    }
    const uint8_t under = HitZone(p.x(), p.y());
    if (resizeable_ || under == panel_zone::kInside) {
        setCursor(ShapeOf(resizeable_ ? PanelZoneCursor(under) : PanelCursor::Default));
    }
    if (!buttonHeld_) {
        return;
    }
    const PanelBounds bounds{x(), y(), width(), height()};
    const PanelDragResult step = PanelDragStep(zone_, resizeable_, bounds, {press_.x(), press_.y()}, {p.x(), p.y()});
    if (step.kind == PanelDragResult::Kind::None) {
        return;
    }
    if (step.kind == PanelDragResult::Kind::Moved && OnPanelMove) {
        OnPanelMove(*this, bounds.left, bounds.top, step.bounds.left, step.bounds.top);
    }
    setGeometry(step.bounds.left, step.bounds.top, step.bounds.width, step.bounds.height);
    // Points are relative to the panel, which may just have moved, so the next step starts from
    // the press point returned with the new bounds.
    press_ = QPoint(step.press.x, step.press.y);
    update();
}

}  // namespace zentaro
