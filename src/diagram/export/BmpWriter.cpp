/*
 * Writes an image as an uncompressed Windows bitmap to a stream, at 1 to 32 bits per pixel. The
 * headers and the palette are built in memory and written first, then one row at a time is read
 * from the image, packed into a reused buffer and written. Depths up to 8 bits store palette
 * indexes, the higher ones store the colour itself.
 */
#include "diagram/export/BmpWriter.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "diagram/export/ColorReduction.h"

namespace zentaro {

namespace {

void PutLittleEndian(std::vector<char>& bytes, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// One row of pixels as the file holds it, padded to 4 bytes.
void PackRow(const std::vector<uint32_t>& pixels, int bits, NearestColor* palette, std::vector<char>& row) {
    // The buffer still holds the previous row. Indexes are OR-ed into it, so old bits would show
    // through, and the padding bytes must be zero. Its size, set by the caller, stays.
    row.assign(row.size(), 0);
    size_t at = 0;
    for (size_t x = 0; x < pixels.size(); ++x) {
        const uint32_t color = pixels[x];
        switch (bits) {
            case 1:
            case 4:
            case 8: {
                const auto index = static_cast<uint8_t>(palette->IndexOf(color));
                const size_t bit = x * static_cast<size_t>(bits);
                // The leftmost pixel takes the highest bits. At 4 bits, pixel 0 gets shift 4 and
                // pixel 1 shift 0 of the same byte; at 1 bit, pixel 10 lands in byte 1 with shift
                // 5.
                const int shift = 8 - bits - static_cast<int>(bit % 8);
                row[bit / 8] = static_cast<char>(static_cast<uint8_t>(row[bit / 8]) | (index << shift));
                break;
            }
            case 16: {
                const uint16_t pixel = To555(color);
                row[at++] = static_cast<char>(pixel & 0xFF);
                row[at++] = static_cast<char>(pixel >> 8);
                break;
            }
            default:
                row[at++] = static_cast<char>(color & 0xFF);
                row[at++] = static_cast<char>((color >> 8) & 0xFF);
                row[at++] = static_cast<char>((color >> 16) & 0xFF);
                if (bits == 32) {
                    row[at++] = 0;
                }
                break;
        }
    }
}

}  // namespace

void WriteBmp(const ImageRows& image, int bits, std::ostream& out) {
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        throw std::invalid_argument("A bitmap has 1, 4, 8, 16, 24 or 32 bits per pixel.");
    }
    const auto width = static_cast<uint64_t>(image.Width());
    const auto height = static_cast<uint64_t>(image.Height());
    // Rounded up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes.
    const uint64_t rowBytes = (width * static_cast<uint64_t>(bits) + 31) / 32 * 4;
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        palette = PaletteFor(image, bits);
    }
    const uint64_t offset = 14 + 40 + 4 * palette.size();
    const uint64_t fileSize = offset + rowBytes * height;
    // The header's size field has 32 bits. Checked before the first write, so a refused image
    // leaves the stream untouched.
    if (fileSize > std::numeric_limits<uint32_t>::max()) {
        throw std::runtime_error("The image is too large for a bitmap file (4 GB at most).");
    }

    std::vector<char> header;
    header.push_back('B');
    header.push_back('M');
    PutLittleEndian(header, fileSize, 4);
    PutLittleEndian(header, 0, 4);
    PutLittleEndian(header, offset, 4);
    PutLittleEndian(header, 40, 4);
    PutLittleEndian(header, width, 4);
    PutLittleEndian(header, height, 4);  // bottom-up
    PutLittleEndian(header, 1, 2);
    PutLittleEndian(header, static_cast<uint64_t>(bits), 2);
    PutLittleEndian(header, 0, 4);  // BI_RGB
    PutLittleEndian(header, rowBytes * height, 4);
    PutLittleEndian(header, 3780, 4);  // 96 dpi
    PutLittleEndian(header, 3780, 4);
    PutLittleEndian(header, palette.size(), 4);
    PutLittleEndian(header, 0, 4);
    for (const uint32_t color : palette) {
        PutLittleEndian(header, color, 4);  // blue, green, red, 0
    }
    out.write(header.data(), static_cast<std::streamsize>(header.size()));

    NearestColor nearest(palette);
    std::vector<uint32_t> pixels;
    std::vector<char> row(rowBytes);
    // The decrement follows the test, so y runs from height - 1 down to 0 without the unsigned
    // counter wrapping inside the loop; a height of 0 writes no rows.
    for (uint64_t y = height; y-- > 0;) {
        image.ReadRow(static_cast<int32_t>(y), pixels);
        PackRow(pixels, bits, &nearest, row);
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    if (!out) {
        throw std::runtime_error("The bitmap could not be written.");
    }
}

}  // namespace zentaro
