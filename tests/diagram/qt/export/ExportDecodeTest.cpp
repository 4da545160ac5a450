/*
 * Writes small images as BMP, PNG and JPEG into a string stream, reads the bytes back with Qt and
 * compares the result with the source. Bands makes the picture, QImageRows hands it to a writer,
 * Decode turns the bytes into an image again and ExpectSamePixels compares the lossless formats
 * under a mask. JPEG is lossy, so its test looks at the size and at whether one pixel is grey. The
 * last test checks the renderer without any file.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagram/export/BmpWriter.h"
#include "diagram/export/JpegWriter.h"
#include "diagram/export/PngWriter.h"
#include "diagram/qt/QImageRenderer.h"

namespace zentaro::testing {
namespace {

// Four bands of standard colours, 2 pixels each, on 3 rows; the 1-bit image keeps only black and
// white.
QImage Bands(bool blackAndWhite) {
    const std::vector<QRgb> colors = blackAndWhite ? std::vector<QRgb>{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF}
                                                   : std::vector<QRgb>{0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFF0000FF};
    QImage image(8, 3, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Integer division pairs the columns: x = 0 and 1 take colour 0, x = 6 and 7 take
            // colour 3. A width above 8 would read past the four colours.
            image.setPixel(x, y, colors[static_cast<size_t>(x / 2)]);
        }
    }
    return image;
}

QImage Decode(const std::string& bytes) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // QBuffer works on data itself, so data has to outlive the reader.
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    // A fatal assertion needs a void function, so a failed read is reported here and the null
    // image goes on to the caller's size check.
    EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
    return image.convertToFormat(QImage::Format_RGB32);
}

// mask: the bits of each channel that must survive.
void ExpectSamePixels(const QImage& decoded, const QImage& original, QRgb mask) {
    // Leaves this function on a mismatch, so the loops do not ask a smaller image for pixels it
    // lacks.
    ASSERT_EQ(decoded.size(), original.size());
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            EXPECT_EQ(decoded.pixel(x, y) & mask, original.pixel(x, y) & mask) << x << "," << y;
        }
    }
}

TEST(ExportDecode, EveryFileDecodesWithItsSizeAndExactColours) {
    for (const bool png : {false, true}) {
        for (const int bits : {1, 4, 8, 16, 24, 32}) {
            SCOPED_TRACE((png ? "PNG " : "BMP ") + std::to_string(bits));
            const QImageRows rows(Bands(bits == 1));
            std::ostringstream out;
            if (png) {
                WritePng(rows, bits, out);
            } else {
                WriteBmp(rows, bits, out);
            }
            // The standard colours are in every palette. A 16-bit bitmap keeps 5 bits a channel,
            // which the reader widens without filling the low bits; the PNG is filled up.
            const QRgb mask = bits == 16 && !png ? 0xF8F8F8 : 0xFFFFFF;
            ExpectSamePixels(Decode(out.str()), rows.Image(), mask);
        }
    }
}

TEST(ExportDecode, JpegDecodesInSizeAndGreyscaleHasNoColour) {
    for (const bool grey : {false, true}) {
        const QImageRows rows(Bands(false));
        std::ostringstream out;
        WriteJpeg(rows, 24, 100, grey, out);
        const QImage decoded = Decode(out.str());
        EXPECT_EQ(decoded.size(), rows.Image().size());
        // x = 4 lies in band 4 / 2 = 2, the red one. The check works both ways: equal channels are
        // required with grey set and forbidden without it.
        const QRgb red = decoded.pixel(4, 1);
        EXPECT_EQ(grey, qRed(red) == qGreen(red) && qGreen(red) == qBlue(red)) << std::hex << red;
    }
}

TEST(QImageRenderer, FillsTheBackgroundDrawsAndRefusesAnImageTooLarge) {
    QImageRenderer renderer(100 * 100);
    bool drawn = false;
    const auto rows = renderer.Render(20, 10, 0x00FF00u, [&drawn](ICanvas& canvas) {
        canvas.SetMapMode(MapMode::Anisotropic, 1, 1, 1, 1);
        canvas.Brush().color = 0x0000FF;
        canvas.Pen().color = 0x0000FF;
        canvas.FillRect({0, 0, 5, 5});
        drawn = true;
    });
    EXPECT_TRUE(drawn);
    std::vector<uint32_t> row;
    rows->ReadRow(0, row);
    ASSERT_EQ(row.size(), 20u);
    // The model's 0x00BBGGRR as the image's 0x00RRGGBB.
    EXPECT_EQ(row[0], 0xFF0000u);
    EXPECT_EQ(row[19], 0x00FF00u);
    try {
        // 101 x 100 is 10,100 pixels against the bound of 10,000, and the refusal has to come
        // before the callback runs.
        renderer.Render(101, 100, 0, [](ICanvas&) { FAIL() << "drawn"; });
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The image of 101 x 100 pixels is too large to be made; choose a smaller size.");
    }
}

}  // namespace
}  // namespace zentaro::testing
