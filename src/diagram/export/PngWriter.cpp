#include "diagram/export/PngWriter.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagram/export/ColorReduction.h"

namespace zentaro {

namespace {

constexpr uint8_t kPalette = 3;
constexpr uint8_t kRgb = 2;
constexpr uint8_t kRgba = 6;

void PutBigEndian(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void WriteChunk(std::ostream& out, const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> head;
    PutBigEndian(head, static_cast<uint32_t>(data.size()));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (!data.empty()) {
        // A null buffer would restart the sum.
        crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    }
    std::vector<uint8_t> tail;
    PutBigEndian(tail, static_cast<uint32_t>(crc));
    out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
}

// The image data deflated row by row and written as IDAT chunks as the output fills.
class IdatStream {
public:
    explicit IdatStream(std::ostream& out) : out_(out) {
        if (deflateInit(&stream_, kLevel) != Z_OK) {
            throw std::runtime_error("The PNG compression could not start.");
        }
    }
    ~IdatStream() { deflateEnd(&stream_); }
    IdatStream(const IdatStream&) = delete;
    IdatStream& operator=(const IdatStream&) = delete;

    void Add(const std::vector<uint8_t>& bytes) { Run(bytes.data(), bytes.size(), Z_NO_FLUSH); }
    void Finish() { Run(nullptr, 0, Z_FINISH); }

private:
    void Run(const uint8_t* data, size_t size, int flush) {
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = static_cast<uInt>(size);
        int result = Z_OK;
        do {
            buffer_.resize(kChunk);
            stream_.next_out = buffer_.data();
            stream_.avail_out = kChunk;
            result = deflate(&stream_, flush);
            if (result == Z_STREAM_ERROR) {
                throw std::runtime_error("The PNG compression failed.");
            }
            buffer_.resize(kChunk - stream_.avail_out);
            if (!buffer_.empty()) {
                WriteChunk(out_, "IDAT", buffer_);
            }
        } while (stream_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }

    static constexpr uInt kChunk = 1 << 16;
    // A diagram's picture is mostly runs of a few colours: this level deflates it about four times
    // as fast as the default level, into a file about half as large again.
    static constexpr int kLevel = 2;
    std::ostream& out_;
    z_stream stream_{};
    std::vector<uint8_t> buffer_;
};

}  // namespace

void WritePng(const ImageRows& image, int bits, std::ostream& out) {
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        throw std::invalid_argument("A PNG file has 1, 4, 8, 16, 24 or 32 bits per pixel.");
    }
    const bool indexed = bits <= 8;
    const uint8_t colorType = indexed ? kPalette : bits == 32 ? kRgba : kRgb;
    const auto width = static_cast<uint32_t>(image.Width());
    const auto height = static_cast<uint32_t>(image.Height());
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    out.write(kSignature, 8);

    std::vector<uint8_t> header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.push_back(static_cast<uint8_t>(indexed ? bits : 8));
    header.push_back(colorType);
    header.push_back(0);  // deflate
    header.push_back(0);  // adaptive filters, each row "None"
    header.push_back(0);  // no interlace
    WriteChunk(out, "IHDR", header);

    NearestColor nearest(indexed ? PaletteFor(image, bits) : std::vector<uint32_t>{});
    if (indexed) {
        std::vector<uint8_t> palette;
        for (const uint32_t color : nearest.Palette()) {
            palette.push_back(static_cast<uint8_t>(color >> 16));
            palette.push_back(static_cast<uint8_t>(color >> 8));
            palette.push_back(static_cast<uint8_t>(color));
        }
        WriteChunk(out, "PLTE", palette);
    }

    const size_t channels = colorType == kRgba ? 4 : 3;
    const size_t rowBytes = indexed ? (static_cast<size_t>(width) * static_cast<size_t>(bits) + 7) / 8
                                    : static_cast<size_t>(width) * channels;
    IdatStream idat(out);
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> row(rowBytes + 1);
    for (uint32_t y = 0; y < height; ++y) {
        image.ReadRow(static_cast<int32_t>(y), pixels);
        row.assign(row.size(), 0);
        size_t at = 1;  // after the filter byte
        for (size_t x = 0; x < pixels.size(); ++x) {
            if (indexed) {
                const size_t bit = x * static_cast<size_t>(bits);
                const int shift = 8 - bits - static_cast<int>(bit % 8);
                row[1 + bit / 8] = static_cast<uint8_t>(row[1 + bit / 8] | (nearest.IndexOf(pixels[x]) << shift));
                continue;
            }
            const uint32_t color = bits == 16 ? To555Color(pixels[x]) : pixels[x];
            row[at++] = static_cast<uint8_t>(color >> 16);
            row[at++] = static_cast<uint8_t>(color >> 8);
            row[at++] = static_cast<uint8_t>(color);
            if (channels == 4) {
                row[at++] = 0xFF;
            }
        }
        idat.Add(row);
    }
    idat.Finish();
    WriteChunk(out, "IEND", {});
    if (!out) {
        throw std::runtime_error("The PNG file could not be written.");
    }
}

}  // namespace zentaro
