#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "diagram/export/ImageRows.h"
#include "diagram/print/PageRange.h"

namespace zentaro {

// The image types of an export, by their numbers in scripts and stored forms.
enum class ImageType : int32_t { Bmp = 0, Jpeg = 1, Png = 2 };

// "bmp", "jpg" or "png"; empty for a number that is no image type.
std::string ExtensionOf(int32_t imageType);

struct ImageFormat {
    ImageType type = ImageType::Bmp;
    int bits = 24;           // 1, 4, 8, 16, 24 or 32
    int quality = 100;       // JPEG only
    bool greyscale = false;  // JPEG only
};

// The image in the format, written under a temporary name in the file's folder and renamed when
// complete, so that a failure leaves no part of an image under the name. The folder must exist.
// Throws EFileError or std::runtime_error naming what went wrong.
void SaveImageFile(const ImageRows& image, const ImageFormat& format, const std::filesystem::path& file);

// folder/pict_<column>_<row>.<extension>: the file of one page of an export by pages.
std::filesystem::path PageFileName(const std::string& folder, PageCode page, ImageType type);

}  // namespace zentaro
