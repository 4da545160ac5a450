#include "diagram/export/ImageFile.h"

#include "diagram/export/BmpWriter.h"
#include "diagram/export/JpegWriter.h"
#include "diagram/export/PngWriter.h"
#include "model/common/Paths.h"
#include "model/common/Text.h"
#include "project/files/AtomicFile.h"

namespace zentaro {

std::string ExtensionOf(int32_t imageType) {
    switch (imageType) {
        case static_cast<int32_t>(ImageType::Bmp):
            return "bmp";
        case static_cast<int32_t>(ImageType::Jpeg):
            return "jpg";
        case static_cast<int32_t>(ImageType::Png):
            return "png";
        default:
            return {};
    }
}

void SaveImageFile(const ImageRows& image, const ImageFormat& format, const std::filesystem::path& file) {
    SaveStreamAtomically(file, [&image, &format](std::ostream& out) {
        switch (format.type) {
            case ImageType::Bmp:
                WriteBmp(image, format.bits, out);
                break;
            case ImageType::Jpeg:
                WriteJpeg(image, format.bits, format.quality, format.greyscale, out);
                break;
            case ImageType::Png:
                WritePng(image, format.bits, out);
                break;
        }
    });
}

std::filesystem::path PageFileName(const std::string& folder, PageCode page, ImageType type) {
    const std::string extension = ExtensionOf(static_cast<int32_t>(type));
    return JoinPath(folder, Format("pict_%d_%d.%s", page.column, page.row, extension.c_str()));
}

}  // namespace zentaro
