/*
 * Encodes generated noise with WriteJpeg and checks properties of the file, since JPEG does not
 * keep pixels exactly. FrameComponents walks the file's segments to tell greyscale from colour,
 * file sizes show the effect of quality, and an image too wide for JPEG shows the error path.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagram/export/JpegWriter.h"

namespace zentaro::testing {
namespace {

class NoiseImage : public ImageRows {
public:
    explicit NoiseImage(int32_t width = 64, int32_t height = 48) : width_(width), height_(height) {}
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    void ReadRow(int32_t y, std::vector<uint32_t>& row) const override {
        row.resize(static_cast<size_t>(width_));
        for (int32_t x = 0; x < width_; ++x) {
            // The unsigned factor makes the product wrap modulo 2^32, which scatters neighbouring
            // values; such noise compresses badly, so quality shows in the size.
            row[static_cast<size_t>(x)] = static_cast<uint32_t>((x * 37 + y * 91) * 2654435761U) & 0xFFFFFF;
        }
    }

private:
    int32_t width_;
    int32_t height_;
};

std::string Jpeg(int bits, int quality, bool greyscale, const ImageRows& image = NoiseImage()) {
    std::ostringstream out;
    WriteJpeg(image, bits, quality, greyscale, out);
    return out.str();
}

// The number of components in the start-of-frame segment.
int FrameComponents(const std::string& file) {
    // Starts after the two-byte start marker. A segment's length counts its own two bytes but not
    // the marker, hence the step of 2 + length.
    for (size_t at = 2; at + 4 < file.size();) {
        const auto marker = static_cast<uint8_t>(file[at + 1]);
        const size_t length = static_cast<uint8_t>(file[at + 2]) << 8 | static_cast<uint8_t>(file[at + 3]);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            // Marker 2, length 2, precision 1, height 2 and width 2 bytes come first, which puts
            // the component count at 9.
            return static_cast<uint8_t>(file[at + 9]);
        }
        at += 2 + length;
    }
    return -1;
}

TEST(JpegWriter, ComponentsFollowGreyscaleAndQualityTheSize) {
    EXPECT_EQ(FrameComponents(Jpeg(24, 75, true)), 1);
    EXPECT_EQ(FrameComponents(Jpeg(24, 75, false)), 3);
    EXPECT_EQ(FrameComponents(Jpeg(4, 75, false)), 3);
    EXPECT_GT(Jpeg(24, 100, false).size(), Jpeg(24, 10, false).size());
    // Out-of-range qualities are kept within 1 to 100.
    EXPECT_EQ(Jpeg(24, 250, false), Jpeg(24, 100, false));
}

TEST(JpegWriter, ALibraryErrorComesBackAndNothingIsWritten) {
    std::ostringstream out;
    try {
        WriteJpeg(NoiseImage(70000, 1), 24, 75, false, out);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("JPEG"), std::string::npos);
    }
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace zentaro::testing
