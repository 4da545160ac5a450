/*
 * Writes a 5 x 3 image with WritePng and takes the file apart again: Chunks splits it and
 * recomputes the checksums, and Inflated joins and unpacks the pixel data. One test checks the
 * format declared for the bit depths, the other the unpacked bytes of single pixels.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "diagram/export/PngWriter.h"

namespace zentaro::testing {
namespace {

class StripeImage : public ImageRows {
public:
    int32_t Width() const override { return 5; }
    int32_t Height() const override { return 3; }
    void ReadRow(int32_t y, std::vector<uint32_t>& row) const override {
        // The last pixel is a grey that grows with the row: 0, 0x101010 and 0x202020.
        row = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, static_cast<uint32_t>(y) * 0x101010};
    }
};

struct Chunk {
    std::string type;
    std::string data;
    bool crcValid;
};

uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
    }
    return value;
}

std::vector<Chunk> Chunks(const std::string& file) {
    std::vector<Chunk> chunks;
    size_t at = 8;
    // A chunk has 12 bytes around its data: length 4, type 4 and checksum 4. The checksum covers
    // type and data but not the length.
    while (at + 12 <= file.size()) {
        const uint32_t length = BigEndian(file, at);
        const std::string typeAndData = file.substr(at + 4, 4 + length);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), 4 + length);
        chunks.push_back({typeAndData.substr(0, 4), typeAndData.substr(4), crc == BigEndian(file, at + 8 + length)});
        at += 12 + length;
    }
    return chunks;
}

// The IDAT chunks form one zlib stream, so they are joined before unpacking. The size must be at
// least that of the unpacked data, or uncompress fails; the result is cut to the real length.
std::string Inflated(const std::vector<Chunk>& chunks, size_t size) {
    std::string deflated;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "IDAT") {
            deflated += chunk.data;
        }
    }
    std::string raw(size, '\0');
    uLongf rawSize = size;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                         reinterpret_cast<const Bytef*>(deflated.data()), deflated.size()),
              Z_OK);
    raw.resize(rawSize);
    return raw;
}

TEST(PngWriter, DepthAndColourTypeFollowThePixelFormatAndEveryChunkChecksOut) {
    struct Case {
        int bits;
        int depth;
        int colorType;
    };
    // Up to 8 bits the colour type is 3, palette; 16 and 24 bits become RGB at 8 bits a channel,
    // type 2; 32 bits adds alpha, type 6.
    for (const Case& c : std::vector<Case>{{1, 1, 3}, {4, 4, 3}, {8, 8, 3}, {16, 8, 2}, {24, 8, 2}, {32, 8, 6}}) {
        std::ostringstream out;
        WritePng(StripeImage(), c.bits, out);
        const std::string file = out.str();
        ASSERT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        const std::vector<Chunk> chunks = Chunks(file);
        ASSERT_GE(chunks.size(), 3U);
        EXPECT_EQ(chunks.front().type, "IHDR");
        EXPECT_EQ(chunks.back().type, "IEND");
        EXPECT_EQ(BigEndian(chunks.front().data, 0), 5U);
        EXPECT_EQ(BigEndian(chunks.front().data, 4), 3U);
        EXPECT_EQ(chunks.front().data.at(8), c.depth) << c.bits;
        EXPECT_EQ(chunks.front().data.at(9), c.colorType) << c.bits;
        for (const Chunk& chunk : chunks) {
            EXPECT_TRUE(chunk.crcValid) << c.bits << " " << chunk.type;
        }
        EXPECT_EQ(chunks.at(1).type == "PLTE", c.colorType == 3);
    }
}

TEST(PngWriter, ThirtyTwoBitsAreOpaqueAndSixteenBitsKeepFiveBitsAChannel) {
    std::ostringstream out;
    WritePng(StripeImage(), 32, out);
    // Each of the 3 rows is one filter byte and 5 pixels of 4 bytes, 21 in all; alpha is the
    // fourth byte of a pixel.
    const std::string raw = Inflated(Chunks(out.str()), 3 * (1 + 5 * 4));
    ASSERT_EQ(raw.size(), 3U * 21);
    for (size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(raw[row * 21], 0);  // filter None
        for (size_t x = 0; x < 5; ++x) {
            EXPECT_EQ(static_cast<uint8_t>(raw[row * 21 + 1 + x * 4 + 3]), 0xFF);
        }
    }
    EXPECT_EQ(static_cast<uint8_t>(raw[1]), 0xFF);  // red

    out.str("");
    WritePng(StripeImage(), 16, out);
    // Rows are now 1 + 5 * 3 = 16 bytes, and the last pixel starts 12 bytes after the filter byte.
    // 0x20 cut to 5 bits is 4, and 4 << 3 | 4 >> 2 = 0x21.
    const std::string rgb = Inflated(Chunks(out.str()), 3 * 16);
    // Row 2's last pixel 0x202020 keeps 5 bits: 0x21 after widening back.
    EXPECT_EQ(static_cast<uint8_t>(rgb[2 * 16 + 1 + 12]), 0x21);
}

}  // namespace
}  // namespace zentaro::testing
