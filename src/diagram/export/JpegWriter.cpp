#include "diagram/export/JpegWriter.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagram/export/ColorReduction.h"

namespace zentaro {

namespace {

// libjpeg's error manager with a way back instead of ending the process.
struct JpegErrorReturn {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void ReturnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegErrorReturn*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->back, 1);
}

// One row in the file's components, after the pixel format's reduction.
void FillJpegRow(const std::vector<uint32_t>& pixels, int bits, NearestColor* palette, bool greyscale,
                 std::vector<JSAMPLE>& row) {
    size_t at = 0;
    for (uint32_t color : pixels) {
        if (palette != nullptr) {
            color = palette->Palette()[palette->IndexOf(color)];
        } else if (bits == 16) {
            color = To555Color(color);
        }
        const auto r = static_cast<JSAMPLE>(color >> 16);
        const auto g = static_cast<JSAMPLE>(color >> 8);
        const auto b = static_cast<JSAMPLE>(color);
        if (greyscale) {
            row[at++] = static_cast<JSAMPLE>((r * 299 + g * 587 + b * 114 + 500) / 1000);
        } else {
            row[at++] = r;
            row[at++] = g;
            row[at++] = b;
        }
    }
}

struct JpegRun {
    const ImageRows& image;
    int bits;
    int quality;
    bool greyscale;
    NearestColor* palette;
    std::vector<uint32_t> pixels;
    std::vector<JSAMPLE> row;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

// Only plain locals live here, so that the error's jump skips no destructor.
bool CompressJpeg(JpegRun& run, std::string& message) {
    jpeg_compress_struct info{};
    JpegErrorReturn error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = ReturnJpegError;
    if (setjmp(error.back) != 0) {
        message = error.message;
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &run.buffer, &run.size);
    info.image_width = static_cast<JDIMENSION>(run.image.Width());
    info.image_height = static_cast<JDIMENSION>(run.image.Height());
    info.input_components = run.greyscale ? 1 : 3;
    info.in_color_space = run.greyscale ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, run.quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        run.image.ReadRow(static_cast<int32_t>(info.next_scanline), run.pixels);
        FillJpegRow(run.pixels, run.bits, run.palette, run.greyscale, run.row);
        JSAMPROW rows[1] = {run.row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

void WriteJpeg(const ImageRows& image, int bits, int quality, bool greyscale, std::ostream& out) {
    std::optional<NearestColor> palette;
    if (bits == 1 || bits == 4 || bits == 8) {
        palette.emplace(PaletteFor(image, bits));
    }
    JpegRun run{image, bits, std::clamp(quality, 1, 100), greyscale, palette ? &*palette : nullptr, {}, {}};
    run.row.resize(static_cast<size_t>(std::max(image.Width(), 0)) * (greyscale ? 1 : 3));
    std::string message;
    const bool done = CompressJpeg(run, message);
    const std::unique_ptr<unsigned char, decltype(&std::free)> buffer(run.buffer, &std::free);
    if (!done) {
        throw std::runtime_error("The JPEG image could not be made: " + message);
    }
    out.write(reinterpret_cast<const char*>(run.buffer), static_cast<std::streamsize>(run.size));
    if (!out) {
        throw std::runtime_error("The JPEG file could not be written.");
    }
}

}  // namespace zentaro
