/*
 * Shows part of a large drawing surface and links a diagram context to Qt's events. Viewport
 * pixels plus the scroll position give surface pixels: mouse events are converted that way for the
 * handlers, and repaint requests the opposite way for Qt. Repaint requests are counted between
 * paints, and too many of them turn into one repaint of the whole view. A paint resets that count,
 * fills the background, runs the paint handler on the canvas and queues a flush for areas the
 * drawing left pending.
 */
#include "diagram/qt/DrawingPanel.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QScrollBar>
#include <QtGlobal>
#include <algorithm>
#include <exception>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/qt/QtConversions.h"

namespace zentaro {

namespace {

constexpr int kScrollStep = 20;

// Past this many areas between two paints the whole view is repainted instead: a region of many
// separate areas costs more to keep than the paint it saves.
constexpr int kMaxSeparateAreas = 64;

// An exception must not unwind through Qt's event loop; it is reported and the event dropped.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        qWarning("Diagram %s failed: %s", what, e.what());
    }
}

}  // namespace

DrawingPanel::DrawingPanel(QWidget* parent) : QAbstractScrollArea(parent) {
    // Without tracking, Qt reports moves only while a button is held.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before a paint, so paintEvent must fill the whole exposed
    // area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

DrawingPanel::~DrawingPanel() = default;

void DrawingPanel::SetContentSize(QSize pixels) {
    content_ = pixels;
    // Setting the new ranges first pulls a scroll position beyond the new size back into range
    // before the repaint.
    UpdateScrollBars();
    InvalidateAll();
}

QPoint DrawingPanel::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void DrawingPanel::SetScrollPosition(QPoint position) {
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

// Right and bottom are exclusive: scrolled to (100, 50) with a view of 800 x 600, the result is
// (100, 50, 900, 650).
Rect DrawingPanel::GetVisibleRect() const {
    const QPoint p = ScrollPosition();
    const QSize size = viewport()->size();
    return {p.x(), p.y(), p.x() + size.width(), p.y() + size.height()};
}

void DrawingPanel::SetBackgroundColor(const QColor& color) {
    if (background_ != color) {
        background_ = color;
        InvalidateAll();
    }
}

// The context is held by pointer and not owned, so it must outlive the connection. The handlers
// use context_ unchecked, which is why DisconnectContext clears them along with it.
void DrawingPanel::ConnectContext(tgraphcontext& context) {
    context_ = &context;
    context.SetRepaintSink(this);
    OnPanelPaint = [this](const Rect& visible) {
        context_->SetVisibleRect(visible);
        context_->DrawAll(true);
    };
    OnMouseDown = [this](MouseButton button, ShiftState shift, QPoint pixels) {
        const Point p = context_->DeviceToLogical(FromQPoint(pixels));
        context_->MouseDown(button, shift, p.x, p.y);
    };
    OnMouseMove = [this](ShiftState shift, QPoint pixels) {
        const Point p = context_->DeviceToLogical(FromQPoint(pixels));
        context_->MouseMove(shift, p.x, p.y);
    };
    OnMouseUp = [this](MouseButton button, ShiftState shift, QPoint pixels) {
        context_->MouseUp(button, shift, pixels.x(), pixels.y());
    };
    OnDblClick = [this](ShiftState shift) { context_->DblClick(shift); };
}

void DrawingPanel::DisconnectContext() {
    // Another sink may have taken over the context in the meantime; its registration is left
    // alone.
    if (context_ != nullptr && context_->GetRepaintSink() == this) {
        context_->SetRepaintSink(nullptr);
    }
    context_ = nullptr;
    OnPanelPaint = nullptr;
    OnMouseDown = nullptr;
    OnMouseMove = nullptr;
    OnMouseUp = nullptr;
    OnDblClick = nullptr;
}

bool DrawingPanel::TakesSeparateArea(const QRect& area) {
    if (wholeViewPending_ || !area.intersects(viewport()->rect())) {
        return false;
    }
    // Areas out of view are not counted. The 65th area in view switches to a full repaint, after
    // which further areas are turned away until the next paint.
    if (++pendingAreas_ > kMaxSeparateAreas) {
        InvalidateAll();
        return false;
    }
    return true;
}

void DrawingPanel::InvalidateRect(const Rect& pixels) {
    const QPoint scroll = ScrollPosition();
    // The edges may come in either order. QRect includes both corner points, hence the minus one:
    // edges 10 and 30 cover pixels 10 to 29, and with a scroll of 5 they become 5 to 24 in the
    // view.
    const QRect r = QRect(QPoint(std::min(pixels.left, pixels.right), std::min(pixels.top, pixels.bottom)),
                          QPoint(std::max(pixels.left, pixels.right) - 1, std::max(pixels.top, pixels.bottom) - 1))
                        .translated(-scroll);
    if (TakesSeparateArea(r)) {
        viewport()->update(r & viewport()->rect());
    }
}

void DrawingPanel::InvalidatePolygon(const Polygon5& pixels) {
    const QPoint scroll = ScrollPosition();
    QPolygon polygon;
    for (const Point& p : pixels) {
        polygon << QPoint(p.x, p.y) - scroll;
    }
    // These bounds include the farthest points, unlike the exclusive right and bottom edges of
    // InvalidateRect.
    const QRect bounds = polygon.boundingRect();
    if (!TakesSeparateArea(bounds)) {
        return;
    }
    // A region follows the polygon row by row: one reaching far outside the view takes the part of
    // its bounds in view instead, without the right and bottom edges, as the filled region does.
    const QRect view = viewport()->rect();
    if (view.contains(bounds)) {
        viewport()->update(QRegion(polygon, Qt::WindingFill));
    } else {
        viewport()->update(bounds.adjusted(0, 0, -1, -1) & view);
    }
}

void DrawingPanel::InvalidateAll() {
    // The window repaints everything after changes the context may not have seen.
    if (context_ != nullptr) {
        context_->ForgetPaintIndex();
    }
    // Single areas requested from here on are dropped, since the coming paint covers them.
    wholeViewPending_ = true;
    viewport()->update();
}

void DrawingPanel::paintEvent(QPaintEvent* event) {
    // Reset before drawing, so that areas requested while drawing count towards the next paint.
    pendingAreas_ = 0;
    wholeViewPending_ = false;
    QPainter painter(viewport());
    painter.fillRect(event->rect(), background_);
    if (!OnPanelPaint) {
        return;
    }
    // The origin shifts surface pixels by the scroll position, while the cull rectangle stays in
    // viewport pixels.
    canvas_.Begin(painter, -ScrollPosition(), event->rect());
    if (context_ != nullptr) {
        // The draw area is in surface pixels. The flag is true when the exposed region is a single
        // rectangle, so that its bounds are exactly the region.
        context_->SetDrawArea(FromQRect(event->rect().translated(ScrollPosition())), event->region().rectCount() == 1);
    }
    // A failure in the handler ends here, so the draw area is still reset and the canvas still
    // lets go of the local painter.
    Guarded("painting", [this] { OnPanelPaint(GetVisibleRect()); });
    if (context_ != nullptr) {
        context_->SetDrawArea({});
    }
    canvas_.End();
    // Routes recomputed while drawing leave their old and new areas pending.
    if (context_ != nullptr && context_->UpdateList().Count() > 0 && !flushQueued_) {
        // One flush at a time is queued, and it runs from the event loop after this paint has
        // returned. Qt drops the call if the panel is destroyed first.
        flushQueued_ = true;
        QMetaObject::invokeMethod(
            this, [this] { FlushContextUpdates(); }, Qt::QueuedConnection);
    }
}

void DrawingPanel::FlushContextUpdates() {
    // Cleared first, so that a later paint can queue again. The context is checked anew because it
    // may have been disconnected while the call waited.
    flushQueued_ = false;
    if (context_ != nullptr) {
        context_->UpdateList().Flush();
        context_->UpdateList().Clear();
    }
}

void DrawingPanel::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void DrawingPanel::UpdateScrollBars() {
    const QSize view = viewport()->size();
    // Content 2000 wide in a view of 800 scrolls from 0 to 1200; content smaller than the view
    // gives the range 0 to 0, and the bar hides.
    horizontalScrollBar()->setRange(0, std::max(0, content_.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setRange(0, std::max(0, content_.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(kScrollStep);
}

QPoint DrawingPanel::ToSurface(QPoint viewportPoint) const {
    return viewportPoint + ScrollPosition();
}

void DrawingPanel::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) {
        Guarded("mouse handling",
                [&] { OnMouseDown(ButtonOf(*event), ShiftOf(*event), ToSurface(event->position().toPoint())); });
    }
}

void DrawingPanel::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) {
        Guarded("mouse handling", [&] { OnMouseMove(ShiftOf(*event), ToSurface(event->position().toPoint())); });
    }
}

void DrawingPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) {
        Guarded("mouse handling",
                [&] { OnMouseUp(ButtonOf(*event), ShiftOf(*event), ToSurface(event->position().toPoint())); });
    }
}

// The double click comes first, then the press of the second click with the double flag.
void DrawingPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (OnDblClick) {
        Guarded("mouse handling", [&] { OnDblClick(ShiftOf(*event, true)); });
    }
    // Guarded separately, so the press still arrives when the double-click handler throws.
    if (OnMouseDown) {
        Guarded("mouse handling",
                [&] { OnMouseDown(ButtonOf(*event), ShiftOf(*event, true), ToSurface(event->position().toPoint())); });
    }
}

}  // namespace zentaro
