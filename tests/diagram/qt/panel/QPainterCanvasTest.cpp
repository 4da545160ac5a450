#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cmath>

#include "diagram/qt/QPainterCanvas.h"
#include "diagram/qt/QtConversions.h"
#include "diagram/qt/QtTextMetrics.h"
#include "diagram/qt/panel/PanelFixture.h"

namespace zentaro::testing {
namespace {

class Canvas : public ::testing::Test {
protected:
    Canvas() : image(200, 150, QImage::Format_ARGB32) { image.fill(Qt::white); }

    void Paint(int32_t zoom, const std::function<void()>& draw, MapMode mode = MapMode::Anisotropic) {
        QPainter painter(&image);
        canvas.Begin(painter, {0, 0});
        canvas.SetMapMode(mode, 100, 100, zoom, zoom);
        draw();
        canvas.End();
    }
    bool Dark(int x, int y) const { return IsDark(image, x, y); }

    QImage image;
    QtTextMetrics metrics;
    QPainterCanvas canvas{metrics};
};

TEST_F(Canvas, RectanglesMapToWholePixelsWithoutTheirRightAndBottomEdge) {
    canvas.Brush() = {colors::kBlack, BrushStyle::Clear};
    Paint(150, [this] { canvas.Rectangle(10, 10, 30, 20); });
    // (15, 15)-(45, 30) at 150 %.
    EXPECT_TRUE(Dark(15, 15));
    EXPECT_TRUE(Dark(44, 29));
    EXPECT_TRUE(Dark(30, 15));
    EXPECT_FALSE(Dark(45, 20));
    EXPECT_FALSE(Dark(30, 30));
    EXPECT_FALSE(Dark(14, 20));
    EXPECT_FALSE(Dark(30, 22));  // clear brush: the inside stays
}

TEST_F(Canvas, APixelIsOneDevicePixelAtAnyZoom) {
    Paint(300, [this] { canvas.SetPixel(10, 10, colors::kBlack); });
    EXPECT_TRUE(Dark(30, 30));
    EXPECT_FALSE(Dark(31, 30));
    EXPECT_FALSE(Dark(30, 31));
    EXPECT_FALSE(Dark(29, 30));
}

TEST_F(Canvas, ThePrintMappingIsHundredthsOfAnInchWithYUp) {
    image.setDotsPerMeterX(7874);  // 200 dots per inch
    image.setDotsPerMeterY(7874);
    canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
    Paint(
        100,
        [this] {
            canvas.FillRect({10, -10, 30, -20});
        },
        MapMode::LoEnglish);
    EXPECT_TRUE(Dark(20, 20));
    EXPECT_TRUE(Dark(59, 39));
    EXPECT_FALSE(Dark(60, 30));
    EXPECT_FALSE(Dark(40, 40));
}

TEST_F(Canvas, NotXorInvertsWhatIsBeneath) {
    canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
    Paint(100, [this] {
        canvas.FillRect({0, 0, 100, 50});
        canvas.Pen() = {colors::kBlack, PenStyle::Solid, PenMode::NotXor, 1};
        canvas.MoveTo(10, 20);
        canvas.LineTo(150, 20);
    });
    EXPECT_FALSE(Dark(50, 20));   // black became white
    EXPECT_TRUE(Dark(120, 20));   // white became black
    EXPECT_FALSE(Dark(150, 20));  // the end point is not drawn
}

TEST_F(Canvas, DottedLinesAlternate) {
    canvas.Pen().style = PenStyle::Dot;
    Paint(100, [this] {
        canvas.MoveTo(0, 10);
        canvas.LineTo(100, 10);
    });
    int dark = 0;
    for (int x = 0; x < 100; ++x) {
        dark += Dark(x, 10) ? 1 : 0;
    }
    EXPECT_EQ(dark, 50);
}

// Begin clips the painter to its whole device, under which the raster engine writes one-pixel
// lines straight into the image. The reference is the engine's general path, taken under a clip of
// more than one rectangle (all but one corner pixel): the outlines of every style and direction,
// lines running off the image and a raster operation must light the same pixels. The painter's
// own clip is kept, and none is left behind.
TEST(CanvasClip, OutlinesAreThePixelsOfTheEnginesGeneralPath) {
    QtTextMetrics metrics;
    QPainterCanvas canvas(metrics);
    const QRegion allButCorner = QRegion(0, 0, 200, 150) - QRegion(199, 149, 1, 1);
    const auto paint = [&](QImage& image, bool generalPath, int32_t zoom) {
        image.fill(Qt::white);
        QPainter painter(&image);
        if (generalPath) {
            painter.setClipRegion(allButCorner);
        }
        canvas.Begin(painter, {0, 0});
        canvas.SetMapMode(MapMode::Anisotropic, 100, 100, zoom, zoom);
        const int32_t cx = 10000 / zoom;
        const int32_t cy = 7500 / zoom;
        int step = 0;
        for (const PenStyle style : {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot}) {
            canvas.Pen() = {static_cast<Color>(0x102030 * (step % 5 + 1)), style, PenMode::Copy, 1};
            canvas.Brush().style = BrushStyle::Clear;
            // Spokes to a circle reaching past the image, outward and inward in turn.
            for (int degrees = static_cast<int>(style); degrees < 360; degrees += 11, ++step) {
                const double angle = degrees * 3.14159265358979 / 180;
                const int32_t x =
                    cx + static_cast<int32_t>(std::lround((130 + step % 40) * 100 / zoom * std::cos(angle)));
                const int32_t y =
                    cy + static_cast<int32_t>(std::lround((130 + step % 40) * 100 / zoom * std::sin(angle)));
                canvas.MoveTo(step % 2 == 0 ? cx : x, step % 2 == 0 ? cy : y);
                canvas.LineTo(step % 2 == 0 ? x : cx, step % 2 == 0 ? y : cy);
            }
            const int32_t inset = 5 + static_cast<int32_t>(style) * 7;
            canvas.Rectangle(inset, inset, 2 * cx - inset, 2 * cy - inset);
            canvas.Ellipse(inset + 20, inset + 10, 2 * cx - inset - 20, 2 * cy - inset - 10);
            canvas.RoundRect(inset + 40, inset + 30, 2 * cx - inset - 40, 2 * cy - inset - 30, 12, 8);
            canvas.Polyline({{inset, cy}, {cx, inset}, {2 * cx - inset, cy}, {cx, 2 * cy + 40}});
        }
        canvas.Pen() = {colors::kBlack, PenStyle::Dash, PenMode::NotXor, 1};
        canvas.MoveTo(0, cy / 3);
        canvas.LineTo(2 * cx, cy / 2);
        canvas.End();
        EXPECT_EQ(painter.hasClipping(), generalPath);
        if (generalPath) {
            EXPECT_EQ(painter.clipRegion(), allButCorner);
        }
    };
    for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
        for (const int32_t zoom : {100, 10}) {
            QImage fast(200, 150, format);
            QImage general(200, 150, format);
            paint(fast, false, zoom);
            paint(general, true, zoom);
            general.setPixel(199, 149, fast.pixel(199, 149));
            int differing = 0;
            int drawn = 0;
            for (int y = 0; y < fast.height(); ++y) {
                for (int x = 0; x < fast.width(); ++x) {
                    differing += fast.pixel(x, y) != general.pixel(x, y) ? 1 : 0;
                    drawn += fast.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
                }
            }
            EXPECT_GT(drawn, 2000) << format << " " << zoom;
            EXPECT_EQ(differing, 0) << format << " " << zoom;
        }
    }
}

// The same measure serves every zoom: drawn text stays inside its measured box scaled.
TEST_F(Canvas, TextStaysInsideItsMeasuredExtentAtEveryZoom) {
    Font font;
    font.name = "DejaVu Sans";
    font.size = 8;
    canvas.TextFont().face = font;
    const TextExtent extent = metrics.Measure(font, "Hamburg [1,1]");
    ASSERT_GT(extent.width, 40);
    ASSERT_GT(extent.height, 8);
    for (const int32_t zoom : {50, 100, 140}) {
        image.fill(Qt::white);
        canvas.Brush().style = BrushStyle::Clear;
        Paint(zoom, [this] { canvas.TextOut(20, 20, "Hamburg [1,1]"); });
        const QRect box(RoundHalfEven(20 * zoom / 100.0), RoundHalfEven(20 * zoom / 100.0),
                        RoundHalfEven(extent.width * zoom / 100.0) + 2,
                        RoundHalfEven(extent.height * zoom / 100.0) + 1);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (Dark(x, y)) {
                    (box.contains(x, y) ? inside : outside) += 1;
                }
            }
        }
        EXPECT_GT(inside, 10) << zoom;
        EXPECT_EQ(outside, 0) << zoom;
    }
}

TEST_F(Canvas, ASolidBrushFillsBehindTheTextAndTextRectClips) {
    canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
    canvas.TextFont().color = colors::kWhite;
    Paint(100, [this] { canvas.TextRect({10, 10, 20, 40}, 10, 10, "MMMMMMMM"); });
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 150; ++x) {
            if (Dark(x, y)) {
                (x >= 10 && x < 20 && y >= 10 ? inside : outside) += 1;
            }
        }
    }
    EXPECT_GT(inside, 50);  // the black text cell, less the white letters
    EXPECT_EQ(outside, 0);  // clipped
}

// Below two device pixels a line of text is a smear: its glyphs are left out, its background
// (clipped as ever) stays.
TEST_F(Canvas, GlyphsOfTextUnderTwoPixelsHighAreLeftOutButNotItsBackground) {
    Font font;
    font.name = "DejaVu Sans";
    font.size = 8;
    canvas.TextFont().face = font;
    const int32_t lineHeight = metrics.Measure(font, "W").height;
    ASSERT_GT(lineHeight, 8);
    const auto touched = [this] {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        return count;
    };
    // The zoom at which a line is just two pixels high, and the one below it.
    const int32_t lowest = (200 + lineHeight - 1) / lineHeight;
    for (const int32_t zoom : {lowest - 1, lowest, 100}) {
        image.fill(Qt::white);
        canvas.Brush().style = BrushStyle::Clear;
        Paint(zoom, [this] {
            canvas.TextOut(100, 100, "MMMMMMMMMMMMMMMMMMMM");
            canvas.TextRect({100, 500, 1000, 1000}, 100, 500, "MMMMMMMMMMMMMMMMMMMM");
        });
        EXPECT_EQ(touched() > 0, zoom >= lowest) << zoom;
    }
    // The background of a tiny text: the whole box of TextOut, the clipped part of TextRect's.
    image.fill(Qt::white);
    canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
    const TextExtent extent = metrics.Measure(font, "MMMMMMMMMMMMMMMMMMMM");
    Paint(lowest - 1, [&] {
        canvas.TextOut(100, 100, "MMMMMMMMMMMMMMMMMMMM");
        canvas.TextRect({100, 500, 100 + extent.width / 2, 600}, 100, 500, "MMMMMMMMMMMMMMMMMMMM");
    });
    const double scale = (lowest - 1) / 100.0;
    const int32_t width = RoundHalfEven(extent.width * scale);
    const int32_t height = RoundHalfEven(extent.height * scale);
    const int32_t x = RoundHalfEven(100 * scale);
    EXPECT_EQ(touched(), width * height + (RoundHalfEven((100 + extent.width / 2) * scale) - x) * height);
    EXPECT_TRUE(Dark(x, RoundHalfEven(100 * scale)));
    EXPECT_TRUE(Dark(x, RoundHalfEven(500 * scale)));
}

TEST(TextMetrics, HeightIsTheFontsLineWidthGrowsWithTheText) {
    QtTextMetrics metrics;
    Font font;
    font.name = "DejaVu Sans";
    font.size = 8;
    const TextExtent empty = metrics.Measure(font, "");
    const TextExtent one = metrics.Measure(font, "W");
    const TextExtent two = metrics.Measure(font, "WW");
    EXPECT_EQ(empty.width, 0);
    EXPECT_GT(empty.height, 0);
    EXPECT_EQ(empty.height, two.height);
    EXPECT_GT(two.width, one.width);
    EXPECT_EQ(FontPixelSize(font), 11);  // 8 points at 96 units per inch

    // Widths are kept per font: the same text in another font, and back, measures afresh.
    Font big = font;
    big.size = 16;
    EXPECT_GT(metrics.Measure(big, "WW").width, two.width);
    EXPECT_GT(metrics.Measure(big, "WW").height, two.height);
    EXPECT_EQ(metrics.Measure(font, "WW"), two);
    Font bold = font;
    bold.Set(Font::kBold, true);
    EXPECT_GT(metrics.Measure(bold, "WW").width, two.width);
}

TEST(Conversions, ColoursAndTexts) {
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0xFF8000), QColor(0, 0x80, 0xFF));
    EXPECT_EQ(ToQString("\x8A\x9A"), QString::fromUtf8("Šš"));
    EXPECT_EQ(FromQString(QString::fromUtf8("Šš")), "\x8A\x9A");
}

}  // namespace
}  // namespace zentaro::testing
