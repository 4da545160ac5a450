#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "diagram/export/ImageRenderer.h"
#include "diagram/objects/tgraphcontext.h"
#include "project/settings/GlobalSettings.h"
#include "support/diagram/RecordingCanvas.h"

// Export bitmaps as plain pixel arrays filled with the background; the drawing goes to a
// recording canvas. Each render writes down the size, the background and the state of the
// context and settings while drawing.
namespace zentaro::testing {

class SolidImage : public ImageRows {
public:
    SolidImage(int32_t width, int32_t height, uint32_t pixel) : width_(width), height_(height), pixel_(pixel) {}
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    void ReadRow(int32_t, std::vector<uint32_t>& row) const override {
        row.assign(static_cast<size_t>(width_), pixel_);
    }

private:
    int32_t width_;
    int32_t height_;
    uint32_t pixel_;
};

class FakeImageRenderer : public ImageRenderer {
public:
    struct Drawn {
        int32_t width = 0;
        int32_t height = 0;
        Color background = 0;
        bool printColor = false;
        bool printing = false;
        int32_t windowX = 0;
        int32_t windowY = 0;
        int32_t viewportX = 0;
        int32_t viewportY = 0;
        int32_t column = 0;
        int32_t row = 0;
    };

    FakeImageRenderer(const tgraphcontext& context, const GlobalSettings& settings)
        : context_(context), settings_(settings) {}

    std::unique_ptr<ImageRows> Render(int32_t width, int32_t height, Color background,
                                      const std::function<void(ICanvas&)>& draw) override {
        if (static_cast<int>(renders.size()) == failAt) {
            throw std::runtime_error("no memory for the image");
        }
        draw(canvas);
        renders.push_back({width, height, background, settings_.printcolor, context_.Printing(),
                           context_.WindowExtentX(), context_.WindowExtentY(), context_.ViewportExtentX(),
                           context_.ViewportExtentY(), context_.PageColumn(), context_.PageRow()});
        // The background colour 0x00BBGGRR as a pixel 0x00RRGGBB.
        const uint32_t pixel = (background & 0xFF) << 16 | (background & 0xFF00) | (background >> 16 & 0xFF);
        return std::make_unique<SolidImage>(width, height, pixel);
    }

    RecordingCanvas canvas;
    std::vector<Drawn> renders;
    int failAt = -1;  // the render (from 0) that fails

private:
    const tgraphcontext& context_;
    const GlobalSettings& settings_;
};

}  // namespace zentaro::testing
