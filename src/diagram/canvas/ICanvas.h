#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "diagram/canvas/Color.h"
#include "diagram/canvas/Geometry.h"
#include "model/common/Font.h"

namespace zentaro {

// How a pen combines with what is already drawn (the raster operations of the drawing rules).
enum class PenMode : uint8_t {
    Copy,         // the pen colour
    NotXor,       // inverse of pen xor screen: drawing twice restores the screen
    MergeNotPen,  // inverse of the pen or screen
    MaskPenNot,   // pen and inverse of the screen
    Mask,         // pen and screen
};
enum class PenStyle : uint8_t { Solid, Dash, Dot, DashDot, Clear };
enum class BrushStyle : uint8_t { Solid, Clear };

// Anisotropic: logical units scaled by viewport / window extent, y down (the screen).
// LoEnglish: hundredths of an inch, y up (paper); callers pass negated y.
enum class MapMode : uint8_t { Anisotropic, LoEnglish };

struct PenState {
    Color color = colors::kBlack;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
    int32_t width = 1;
    bool operator==(const PenState&) const = default;
};

struct BrushState {
    Color color = colors::kWhite;
    BrushStyle style = BrushStyle::Solid;
    bool operator==(const BrushState&) const = default;
};

struct TextFontState {
    Font face;
    Color color = colors::kBlack;
    bool operator==(const TextFontState&) const = default;
};

// A drawing surface in logical units. Pen, brush and font are plain state that callers set before
// they draw (and may save and restore); the surface reads them at each call. Filled shapes are
// outlined with the pen and filled with the brush; text is written with its top-left corner at the
// point, on the brush colour when the brush is solid and transparently when it is clear. Right and
// bottom edges lie just outside a shape. Texts are Windows-1250 bytes.
class ICanvas {
public:
    virtual ~ICanvas() = default;

    PenState& Pen() { return pen_; }
    BrushState& Brush() { return brush_; }
    TextFontState& TextFont() { return font_; }
    const PenState& Pen() const { return pen_; }
    const BrushState& Brush() const { return brush_; }
    const TextFontState& TextFont() const { return font_; }

    virtual void SetMapMode(MapMode mode, int32_t windowExtX, int32_t windowExtY, int32_t viewportExtX,
                            int32_t viewportExtY) = 0;

    virtual void MoveTo(int32_t x, int32_t y) = 0;
    // A line from the current position, which then moves to (x, y); the end point is not drawn.
    virtual void LineTo(int32_t x, int32_t y) = 0;
    virtual void Polyline(const std::vector<Point>& points) = 0;
    virtual void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth,
                           int32_t cornerHeight) = 0;
    virtual void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // Fills with the brush, no outline.
    virtual void FillRect(const Rect& rect) = 0;
    virtual void TextOut(int32_t x, int32_t y, std::string_view text) = 0;
    // TextOut clipped to the rectangle.
    virtual void TextRect(const Rect& clip, int32_t x, int32_t y, std::string_view text) = 0;
    // One device pixel at the logical point, whatever the zoom and pen mode.
    virtual void SetPixel(int32_t x, int32_t y, Color color) = 0;

private:
    PenState pen_;
    BrushState brush_;
    TextFontState font_;
};

}  // namespace zentaro
