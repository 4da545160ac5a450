/*
 * Draws a picture into a 32-bit image in memory and hands its rows out as plain colour values. The
 * size is checked first, then the drawing callback runs on a canvas over the filled image, which
 * finally moves into the returned rows.
 */
#include "diagram/qt/QImageRenderer.h"

#include <QPainter>
#include <stdexcept>

#include "diagram/qt/QPainterCanvas.h"
#include "diagram/qt/QtConversions.h"
#include "model/common/Text.h"

namespace zentaro {

void QImageRows::ReadRow(int32_t y, std::vector<uint32_t>& row) const {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    row.resize(static_cast<size_t>(image_.width()));
    for (size_t x = 0; x < row.size(); ++x) {
        // The format keeps 0xFF in the top byte; 0xFF102030 becomes 0x102030.
        row[x] = line[x] & 0xFFFFFFu;
    }
}

std::unique_ptr<ImageRows> QImageRenderer::Render(int32_t width, int32_t height, Color background,
                                                  const std::function<void(ICanvas&)>& draw) {
    const auto tooLarge = [width, height] {
        return std::runtime_error(
            Format("The image of %d x %d pixels is too large to be made; choose a smaller size.", width, height));
    };
    if (width < 1 || height < 1) {
        throw std::invalid_argument("An image has at least one pixel each way.");
    }
    // Widened before multiplying, as 100000 x 100000 overflows 32 bits.
    if (int64_t{width} * height > maxPixels_) {
        throw tooLarge();
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        throw tooLarge();
    }
    image.fill(ToQColor(background));
    {
        // The inner block ends the painter before the image is moved out.
        QPainter painter(&image);
        QPainterCanvas canvas(metrics_);
        canvas.Begin(painter, QPoint(0, 0));
        try {
            draw(canvas);
        } catch (...) {
            canvas.End();
            throw;
        }
        canvas.End();
    }
    return std::make_unique<QImageRows>(std::move(image));
}

}  // namespace zentaro
