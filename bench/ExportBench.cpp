/*
 * Times the BMP, PNG and JPEG writers on the same drawn bitmap, so that their results can be
 * compared. Each case passes its writer to one shared loop, which hands it the bitmap as an
 * ImageRows and a stream that only counts. The writer pulls rows from the one and pushes encoded
 * bytes into the other, so no disk access is timed. After the loop the file, bitmap and peak
 * memory sizes become counters.
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <vector>

#include "diagram/export/BmpWriter.h"
#include "diagram/export/JpegWriter.h"
#include "diagram/export/PngWriter.h"

// Writing a 4,000 x 3,000 diagram image: white paper with 400 boxes of black frames, a coloured
// title bar and lines of "text", as the export draws them, held as one bitmap the writers read
// row by row into a stream that discards the bytes. peak_MB is the process's peak resident size
// over the size of the bitmap itself (image_MB).
namespace {

using namespace zentaro;

constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;

class DiagramBitmap : public ImageRows {
public:
    DiagramBitmap() : pixels_(static_cast<size_t>(kWidth) * kHeight, 0xFFFFFF) {
        for (int32_t row = 0; row < 20; ++row) {
            for (int32_t column = 0; column < 20; ++column) {
                // The last box starts at 3820, 2865 and ends at 3970, 2975, inside the bitmap. The
                // remainder picks one of the three title colours.
                DrawBox(column * 200 + 20, row * 150 + 15, 150, 110, (row * 20 + column) % 3);
            }
        }
    }
    int32_t Width() const override { return kWidth; }
    int32_t Height() const override { return kHeight; }
    void ReadRow(int32_t y, std::vector<uint32_t>& row) const override {
        const auto begin = pixels_.begin() + static_cast<ptrdiff_t>(y) * kWidth;
        row.assign(begin, begin + kWidth);
    }

private:
    // Does no clipping: the caller must keep the rectangle inside the bitmap.
    void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color) {
        for (int32_t j = y; j < y + h; ++j) {
            for (int32_t i = x; i < x + w; ++i) {
                pixels_[static_cast<size_t>(j) * kWidth + static_cast<size_t>(i)] = color;
            }
        }
    }
    void DrawBox(int32_t x, int32_t y, int32_t w, int32_t h, int kind) {
        constexpr uint32_t kTitle[] = {0xFFFFC0, 0xC0FFFF, 0xFFE0E0};
        Fill(x, y, w, 18, kTitle[kind]);
        for (int32_t line = 0; line < 5; ++line) {
            // Text as short dashes, red for keys and black for the rest.
            for (int32_t word = 0; word < 4; ++word) {
                Fill(x + 6 + word * 30, y + 26 + line * 16, 22, 8, line == 0 ? 0xFF0000 : 0x000000);
            }
        }
        // The frame goes on last because the title fill covers the box's top and side edges.
        Fill(x, y, w, 1, 0);
        Fill(x, y + h - 1, w, 1, 0);
        Fill(x, y, 1, h, 0);
        Fill(x + w - 1, y, 1, h, 0);
        Fill(x, y + 18, w, 1, 0);
    }

    std::vector<uint32_t> pixels_;
};

// Sets no put area, so single characters arrive through overflow and blocks through xsputn, and
// both must count.
class CountingBuffer : public std::streambuf {
public:
    int64_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += n;
        return n;
    }
    int_type overflow(int_type c) override {
        ++bytes;
        // Any value but eof tells the stream that the write succeeded.
        return traits_type::not_eof(c);
    }
};

// Drawn on the first call and then shared by the cases; RunWriter calls it ahead of its loop,
// which keeps the drawing out of the timings.
const DiagramBitmap& Bitmap() {
    static const DiagramBitmap bitmap;
    return bitmap;
}

double PeakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark, so a case also shows the peak
    // of those run before it in the process.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

template <class Write>
void RunWriter(benchmark::State& state, Write write) {
    const DiagramBitmap& bitmap = Bitmap();
    int64_t fileBytes = 0;
    for (auto _ : state) {
        // A new buffer per iteration restarts the count, so file_MB is one file's size.
        CountingBuffer buffer;
        std::ostream out(&buffer);
        write(bitmap, out);
        fileBytes = buffer.bytes;
        benchmark::DoNotOptimize(fileBytes);
    }
    state.counters["file_MB"] = static_cast<double>(fileBytes) / (1024.0 * 1024.0);
    // Four bytes a pixel: 48,000,000 bytes, about 45.8 MB.
    state.counters["image_MB"] = static_cast<double>(kWidth) * kHeight * 4 / (1024.0 * 1024.0);
    state.counters["peak_MB"] = PeakResidentMB();
}

void BM_Bmp24(benchmark::State& state) {
    RunWriter(state, [](const ImageRows& image, std::ostream& out) { WriteBmp(image, 24, out); });
}
BENCHMARK(BM_Bmp24)->Unit(benchmark::kMillisecond);

void BM_Bmp8(benchmark::State& state) {
    RunWriter(state, [](const ImageRows& image, std::ostream& out) { WriteBmp(image, 8, out); });
}
BENCHMARK(BM_Bmp8)->Unit(benchmark::kMillisecond);

void BM_Png24(benchmark::State& state) {
    RunWriter(state, [](const ImageRows& image, std::ostream& out) { WritePng(image, 24, out); });
}
BENCHMARK(BM_Png24)->Unit(benchmark::kMillisecond);

void BM_Jpeg24(benchmark::State& state) {
    // The lambda fixes the two extra arguments, so RunWriter's call stays the same.
    RunWriter(state, [](const ImageRows& image, std::ostream& out) { WriteJpeg(image, 24, 100, false, out); });
}
BENCHMARK(BM_Jpeg24)->Unit(benchmark::kMillisecond);

}  // namespace
