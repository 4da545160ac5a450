/*
 * Writes a 3 x 2 test image at several depths with WriteBmp and reads the bytes back to check
 * headers, palette and pixel data. Read decodes the little-endian fields, so the checks work on
 * plain file offsets. The last test covers the colour reduction, with an image that has more
 * colours than 8 bits can index.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "diagram/export/BmpWriter.h"
#include "diagram/export/ColorReduction.h"

namespace zentaro::testing {
namespace {

// The height is derived from the pixel count, so the width must not be zero and the vector must
// hold whole rows, top row first.
class PixelImage : public ImageRows {
public:
    PixelImage(int32_t width, std::vector<uint32_t> pixels) : width_(width), pixels_(std::move(pixels)) {}
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return static_cast<int32_t>(pixels_.size()) / width_; }
    void ReadRow(int32_t y, std::vector<uint32_t>& row) const override {
        row.assign(pixels_.begin() + y * width_, pixels_.begin() + (y + 1) * width_);
    }

private:
    int32_t width_;
    std::vector<uint32_t> pixels_;
};

uint32_t Read(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<uint8_t>(bytes.at(at + static_cast<size_t>(i)));
    }
    return value;
}

// Top row: red, white, black; bottom row: white, black, red.
const PixelImage kImage(3, {0xFF0000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0xFF0000});

TEST(BmpWriter, EachDepthHasItsHeaderPaletteRowsAndSize) {
    struct Case {
        int bits;
        uint32_t paletteSize;
        uint32_t rowBytes;
    };
    // Rows are padded to 4 bytes: three pixels take 9 bytes at 24 bits and are stored in 12, and 6
    // bytes at 16 bits are stored in 8. At 8 bits the palette holds just the image's three
    // colours.
    for (const Case& c : std::vector<Case>{{1, 2, 4}, {4, 16, 4}, {8, 3, 4}, {16, 0, 8}, {24, 0, 12}, {32, 0, 12}}) {
        std::ostringstream out;
        WriteBmp(kImage, c.bits, out);
        const std::string bytes = out.str();
        const uint32_t offset = 54 + 4 * c.paletteSize;
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(Read(bytes, 2, 4), bytes.size()) << c.bits;
        EXPECT_EQ(bytes.size(), offset + 2 * c.rowBytes) << c.bits;
        EXPECT_EQ(Read(bytes, 10, 4), offset);
        EXPECT_EQ(Read(bytes, 28, 2), static_cast<uint32_t>(c.bits));
        EXPECT_EQ(Read(bytes, 30, 4), 0U);  // BI_RGB
        EXPECT_EQ(Read(bytes, 46, 4), c.paletteSize);
    }
}

TEST(BmpWriter, PixelsAreStoredBottomUpInTheirDepth) {
    std::ostringstream out;
    WriteBmp(kImage, 24, out);
    std::string bytes = out.str();
    // The bottom row first, blue-green-red.
    EXPECT_EQ(Read(bytes, 54, 3), 0xFFFFFFU);
    EXPECT_EQ(Read(bytes, 57, 3), 0U);
    EXPECT_EQ(Read(bytes, 60, 3), 0xFF0000U);
    EXPECT_EQ(Read(bytes, 66, 3), 0xFF0000U);  // the top row starts after 12 bytes

    out.str("");
    WriteBmp(kImage, 4, out);
    bytes = out.str();
    // Red is standard colour 9, white 15, black 0: bottom row 15 0 9.
    EXPECT_EQ(Read(bytes, 54 + 4 * 9, 4), 0xFF0000U);
    // Pixels start at 54 + 4 * 16 = 118, two to a byte with the left one in the high half: 15 and
    // 0 make 0xF0, 9 and padding make 0x90.
    EXPECT_EQ(static_cast<uint8_t>(bytes.at(118)), 0xF0);
    EXPECT_EQ(static_cast<uint8_t>(bytes.at(119)), 0x90);

    out.str("");
    WriteBmp(kImage, 1, out);
    bytes = out.str();
    // Red is nearer black; bits from the top: bottom row 1 0 0, top row 0 1 0.
    EXPECT_EQ(static_cast<uint8_t>(bytes.at(62)), 0x80);
    EXPECT_EQ(static_cast<uint8_t>(bytes.at(66)), 0x40);

    out.str("");
    WriteBmp(kImage, 16, out);
    bytes = out.str();
    // Five bits a channel: white is 0x7FFF, and red, the third pixel at 54 + 2 * 2, fills bits 10
    // to 14.
    EXPECT_EQ(Read(bytes, 54, 2), 0x7FFFU);
    EXPECT_EQ(Read(bytes, 58, 2), 0x7C00U);
}

TEST(ColorReduction, ManyColoursUseTheFixedPaletteAndKeepTheStandardOnesExact) {
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 300; ++i) {
        pixels.push_back(i * 0x010203);
    }
    pixels.push_back(0x808000);
    const PixelImage many(static_cast<int32_t>(pixels.size()), pixels);
    NearestColor nearest(PaletteFor(many, 8));
    ASSERT_EQ(nearest.Palette().size(), 256U);
    for (const uint32_t standard : {0x000000U, 0xFFFFFFU, 0x808000U, 0xC0C0C0U, 0xFF0000U}) {
        EXPECT_EQ(nearest.Palette()[nearest.IndexOf(standard)], standard);
    }
    EXPECT_EQ(To555Color(0xFFFFFF), 0xFFFFFFU);
    // Each channel is cut to 5 bits and widened by repeating its top bits: 0x34 gives 6, then 6 <<
    // 3 | 6 >> 2 = 0x31.
    EXPECT_EQ(To555Color(0x123456), 0x103152U);
}

}  // namespace
}  // namespace zentaro::testing
