#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/canvas/ICanvas.h"

// A canvas that writes down what it is asked to draw, with the pen, brush and font in force.
namespace zentaro::testing {

class RecordingCanvas : public ICanvas {
public:
    struct Call {
        std::string op;
        std::vector<int32_t> args;
        std::string text;
        PenState pen;
        BrushState brush;
        TextFontState font;
    };

    void SetMapMode(MapMode mode, int32_t wx, int32_t wy, int32_t vx, int32_t vy) override {
        Record(mode == MapMode::Anisotropic ? "MapMode" : "MapModeLoEnglish", {wx, wy, vx, vy});
    }
    void MoveTo(int32_t x, int32_t y) override { Record("MoveTo", {x, y}); }
    void LineTo(int32_t x, int32_t y) override { Record("LineTo", {x, y}); }
    void Polyline(const std::vector<Point>& points) override {
        std::vector<int32_t> args;
        for (const Point& p : points) {
            args.push_back(p.x);
            args.push_back(p.y);
        }
        Record("Polyline", args);
    }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override { Record("Rectangle", {x1, y1, x2, y2}); }
    void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h) override {
        Record("RoundRect", {x1, y1, x2, y2, w, h});
    }
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override { Record("Ellipse", {x1, y1, x2, y2}); }
    void FillRect(const Rect& r) override { Record("FillRect", {r.left, r.top, r.right, r.bottom}); }
    void TextOut(int32_t x, int32_t y, std::string_view text) override { Record("TextOut", {x, y}, text); }
    void TextRect(const Rect& r, int32_t x, int32_t y, std::string_view text) override {
        Record("TextRect", {r.left, r.top, r.right, r.bottom, x, y}, text);
    }
    void SetPixel(int32_t x, int32_t y, Color color) override { Record("Pixel", {x, y, static_cast<int32_t>(color)}); }

    std::vector<Call> calls;

    std::vector<Call> Of(std::string_view op) const {
        std::vector<Call> result;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
                     [op](const Call& c) { return c.op == op; });
        return result;
    }
    int Count(std::string_view op) const { return static_cast<int>(Of(op).size()); }
    // Index of the first call of that op with that text (or any text when empty); -1 when none.
    int IndexOf(std::string_view op, std::string_view text = {}) const {
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].op == op && (text.empty() || calls[i].text == text)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

private:
    void Record(std::string op, std::vector<int32_t> args, std::string_view text = {}) {
        calls.push_back({std::move(op), std::move(args), std::string(text), Pen(), Brush(), TextFont()});
    }
};

}  // namespace zentaro::testing
