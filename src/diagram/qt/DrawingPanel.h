#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QPoint>
#include <QSize>
#include <functional>

#include "diagram/canvas/RepaintSink.h"
#include "diagram/context/ShiftState.h"
#include "diagram/qt/QPainterCanvas.h"
#include "diagram/qt/QtTextMetrics.h"

namespace zentaro {

class tgraphcontext;

// The drawing surface of a diagram window: a scroll area over a surface of ContentSize pixels of
// which only the part in view is painted (the whole surface at the largest zoom exceeds what the
// window system allows a widget). The scroll bars move the origin; positions handed to the
// handlers are surface pixels, the scroll position included.
//
// It owns the canvas and text metrics that the diagram's context draws with. ConnectContext wires
// a context to it; the window may replace any handler afterwards.
class DrawingPanel : public QAbstractScrollArea, public RepaintSink {
    Q_OBJECT

public:
    explicit DrawingPanel(QWidget* parent = nullptr);
    ~DrawingPanel() override;

    QPainterCanvas& Canvas() { return canvas_; }
    QtTextMetrics& Metrics() { return metrics_; }

    void SetContentSize(QSize pixels);
    QSize ContentSize() const { return content_; }
    QPoint ScrollPosition() const;
    void SetScrollPosition(QPoint position);
    // The surface pixels in view: scroll position to scroll position plus the view's size.
    Rect GetVisibleRect() const;
    void SetBackgroundColor(const QColor& color);
    QColor BackgroundColor() const { return background_; }

    // The context paints the panel, gets its mouse events (in diagram units for down and move,
    // pixels for up) and sends its repaint requests here. Pending areas that a paint adds to the
    // context's update list are flushed right after that paint.
    void ConnectContext(tgraphcontext& context);
    void DisconnectContext();

    // Called with the canvas active and the visible rectangle, after the background is filled.
    std::function<void(const Rect& visible)> OnPanelPaint;
    std::function<void(MouseButton button, ShiftState shift, QPoint pixels)> OnMouseDown;
    std::function<void(ShiftState shift, QPoint pixels)> OnMouseMove;
    std::function<void(MouseButton button, ShiftState shift, QPoint pixels)> OnMouseUp;
    std::function<void(ShiftState shift)> OnDblClick;

    void InvalidateRect(const Rect& pixels) override;
    void InvalidatePolygon(const Polygon5& pixels) override;
    void InvalidateAll() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void UpdateScrollBars();
    QPoint ToSurface(QPoint viewportPoint) const;
    void FlushContextUpdates();
    // Whether the area (in view pixels) is to be repainted on its own: not when it is out of view
    // or the whole view is repainted already.
    bool TakesSeparateArea(const QRect& area);

    QtTextMetrics metrics_;
    QPainterCanvas canvas_{metrics_};
    QSize content_;
    QColor background_ = Qt::white;
    tgraphcontext* context_ = nullptr;
    bool flushQueued_ = false;
    int pendingAreas_ = 0;
    bool wholeViewPending_ = false;
};

}  // namespace zentaro
