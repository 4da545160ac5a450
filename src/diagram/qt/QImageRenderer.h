#pragma once

#include <QImage>
#include <cstdint>

#include "diagram/export/ImageRenderer.h"
#include "diagram/qt/QtTextMetrics.h"

namespace zentaro {

// The rows of a QImage of 32-bit pixels, read in place.
class QImageRows : public ImageRows {
public:
    explicit QImageRows(QImage image) : image_(std::move(image)) {}
    int32_t Width() const override { return image_.width(); }
    int32_t Height() const override { return image_.height(); }
    void ReadRow(int32_t y, std::vector<uint32_t>& row) const override;
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

// Export bitmaps as QImages drawn through QPainterCanvas. An image beyond maxPixels (by default
// 2^28 pixels, 1 GB), or one the system cannot give the memory for, is refused with an error
// before anything is drawn.
class QImageRenderer : public ImageRenderer {
public:
    static constexpr int64_t kDefaultMaxPixels = int64_t{1} << 28;

    explicit QImageRenderer(int64_t maxPixels = kDefaultMaxPixels) : maxPixels_(maxPixels) {}
    int64_t MaxPixels() const override { return maxPixels_; }
    std::unique_ptr<ImageRows> Render(int32_t width, int32_t height, Color background,
                                      const std::function<void(ICanvas&)>& draw) override;

private:
    int64_t maxPixels_;
    QtTextMetrics metrics_;
};

}  // namespace zentaro
