#pragma once

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <optional>
#include <string_view>
#include <vector>

#include "diagram/canvas/ICanvas.h"
#include "diagram/qt/QtTextMetrics.h"

namespace zentaro {

// An ICanvas on a QPainter. Coordinates are mapped to device pixels and rounded (halves to even)
// before anything is drawn, so lines stay one pixel wide and crisp at every zoom; text is drawn
// with the font at its logical size scaled by the mapping, so it covers what the metrics measured;
// only its background is drawn where a line of it would be under two device pixels high.
// Between Begin and End it draws; otherwise it only keeps its state.
class QPainterCanvas : public ICanvas {
public:
    explicit QPainterCanvas(QtTextMetrics& metrics) : metrics_(metrics) {}

    // origin: the device position of logical (0, 0) (minus the scroll position on screen). Text
    // and pixels wholly outside cull (device pixels) are skipped; a null rectangle culls nothing.
    void Begin(QPainter& painter, QPoint origin, QRect cull = {});
    void End();
    bool IsActive() const { return painter_ != nullptr; }

    void SetMapMode(MapMode mode, int32_t windowExtX, int32_t windowExtY, int32_t viewportExtX,
                    int32_t viewportExtY) override;
    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    void Polyline(const std::vector<Point>& points) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight) override;
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void FillRect(const Rect& rect) override;
    void TextOut(int32_t x, int32_t y, std::string_view text) override;
    void TextRect(const Rect& clip, int32_t x, int32_t y, std::string_view text) override;
    void SetPixel(int32_t x, int32_t y, Color color) override;

    // Device pixels per logical unit; negative on the y axis of the print mapping.
    double ScaleX() const;
    double ScaleY() const;
    QPoint ToDevice(int32_t x, int32_t y) const;

private:
    // The device rectangle of two logical corners, normalised, right and bottom exclusive.
    QRect DeviceRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    // A shape drawn with pen and brush: the painter set up for it and the rectangle to draw in;
    // nothing without a painter or for an empty rectangle.
    std::optional<QRect> BeginFilledShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void UsePen();
    void UseBrush();
    void UseMode(PenMode mode);
    void DrawSegment(QPoint from, QPoint to);
    // Whether what is drawn in that device rectangle (grown by the pen's width for outlines)
    // misses the area being painted.
    bool Culled(const QRect& device) const;
    bool OutlineCulled(const QRect& device) const;
    // Whether glyphs of a line that high (logical units) are drawn at the current mapping.
    bool GlyphsVisible(int32_t lineHeight) const;

    QtTextMetrics& metrics_;
    QPainter* painter_ = nullptr;
    QPoint origin_;
    QRect cull_;
    MapMode mode_ = MapMode::Anisotropic;
    int32_t windowExtX_ = 100;
    int32_t windowExtY_ = 100;
    int32_t viewportExtX_ = 100;
    int32_t viewportExtY_ = 100;
    QPoint current_;
    bool ownClip_ = false;  // the clip set by Begin, taken away by End
};

}  // namespace zentaro
