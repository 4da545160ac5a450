#include "shell/logic/design/ExportDialogLogic.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "model/common/Paths.h"
#include "shell/logic/mainwindow/FileNames.h"

namespace zentaro {

namespace {

constexpr std::array<int, 6> kBmpPngBits = {1, 4, 8, 16, 24, 32};
constexpr std::array<int, 5> kJpegBits = {4, 8, 16, 24, 32};

template <size_t N>
int BitsOfItem(const std::array<int, N>& bits, int32_t item) {
    return bits[static_cast<size_t>(std::clamp<int32_t>(item, 0, static_cast<int32_t>(N) - 1))];
}

std::string Flag(bool on) {
    return on ? "1" : "0";
}

}  // namespace

ExportDialogLogic::ExportDialogLogic(const std::string& bitmapsFolder, std::filesystem::path defaultFolder)
    : defaultFolder_(std::move(defaultFolder)) {
    options_.folder = !bitmapsFolder.empty() ? bitmapsFolder : defaultFolder_.string();
    options_.fileName = JoinPath(options_.folder, "export.bmp");
}

std::filesystem::path ExportDialogLogic::InDefaultFolder(const std::string& name) const {
    const std::filesystem::path path(name);
    return path.is_absolute() || defaultFolder_.empty() ? path : defaultFolder_ / path;
}

void ExportDialogLogic::Prepare(const tgraphcontext& context) {
    context_ = &context;
    range_ = PageRange::Of(context);
    CalculateSize();
}

void ExportDialogLogic::CalculateSize() {
    if (context_ == nullptr) {
        return;
    }
    if (options_.scaleInPercent) {
        output_ = ScaledBounds(*context_, options_.scale);
    } else if (options_.uniform) {
        output_ = {UniformWidth(SourceArea(*context_, options_.pages), options_.height), options_.height};
    } else {
        output_ = {options_.width, options_.height};
    }
}

void ExportDialogLogic::SetPages(bool on) {
    options_.pages = on;
    if (on) {
        options_.scaleInPercent = false;
    }
    CalculateSize();
}

void ExportDialogLogic::SetScaleInPercent(bool on) {
    options_.scaleInPercent = on;
    if (on) {
        options_.uniform = true;
    }
    CalculateSize();
}

void ExportDialogLogic::SetUniform(bool on) {
    options_.uniform = on;
    CalculateSize();
}

void ExportDialogLogic::SetScale(int32_t percent) {
    options_.scale = std::clamp(percent, kMinScale, kMaxScale);
    CalculateSize();
}

void ExportDialogLogic::SetHeight(int32_t pixels) {
    options_.height = std::clamp(pixels, kMinHeight, kMaxSize);
    CalculateSize();
}

void ExportDialogLogic::SetWidth(int32_t pixels) {
    options_.width = std::clamp(pixels, kMinWidth, kMaxSize);
    if (!options_.scaleInPercent && !options_.uniform) {
        output_.width = options_.width;
    }
}

void ExportDialogLogic::SetImageType(int32_t type) {
    options_.imageType = std::clamp(type, 0, 2);
    if (!options_.pages) {
        options_.fileName = std::filesystem::path(options_.fileName).replace_extension(DefaultExtension()).string();
    }
}

void ExportDialogLogic::SetFormat(ImageType type, int32_t item) {
    switch (type) {
        case ImageType::Bmp:
            options_.bmpFormat = std::clamp<int32_t>(item, 0, kBmpPngBits.size() - 1);
            break;
        case ImageType::Jpeg:
            options_.jpgFormat = std::clamp<int32_t>(item, 0, kJpegBits.size() - 1);
            break;
        case ImageType::Png:
            options_.pngFormat = std::clamp<int32_t>(item, 0, kBmpPngBits.size() - 1);
            break;
    }
}

void ExportDialogLogic::SetQuality(int32_t quality) {
    options_.quality = std::clamp(quality, 1, 100);
}

ExportControlStates ExportDialogLogic::Enabled() const {
    if (busy_) {
        return {.run = false};
    }
    const ExportOptions& o = options_;
    return {.run = true,
            .uniform = !o.scaleInPercent,
            .scaleInPercent = !o.pages,
            .height = !o.scaleInPercent,
            .width = !o.uniform && !o.scaleInPercent,
            .scale = o.scaleInPercent,
            .folder = o.pages,
            .file = !o.pages};
}

std::string ExportDialogLogic::DefaultExtension() const {
    return ExtensionOf(options_.imageType);
}

int ExportDialogLogic::Bits() const {
    switch (static_cast<ImageType>(options_.imageType)) {
        case ImageType::Jpeg:
            return BitsOfItem(kJpegBits, options_.jpgFormat);
        case ImageType::Png:
            return BitsOfItem(kBmpPngBits, options_.pngFormat);
        default:
            return BitsOfItem(kBmpPngBits, options_.bmpFormat);
    }
}

ExportJob ExportDialogLogic::Job() const {
    ExportJob job;
    const auto type = static_cast<ImageType>(options_.imageType);
    job.format = {type, Bits(), options_.quality, options_.greyscale};
    job.color = options_.color;
    job.output = output_;
    if (context_ != nullptr) {
        job.source = SourceArea(*context_, options_.pages);
    }
    if (options_.pages) {
        const std::string folder = InDefaultFolder(options_.folder).string();
        for (int32_t n = 1; n <= range_.Count(); ++n) {
            const PageCode page = range_.PageOfIndex(n);
            job.files.push_back({page, PageFileName(folder, page, type)});
        }
    } else {
        job.files.push_back({range_.First(), InDefaultFolder(options_.fileName)});
    }
    return job;
}

std::filesystem::path ExportDialogLogic::DefaultFolder(const std::filesystem::path& modelFile,
                                                       const std::filesystem::path& filesFolder,
                                                       const std::filesystem::path& home) {
    if (!modelFile.empty()) {
        return std::filesystem::absolute(modelFile).parent_path();
    }
    return FirstExistingFolder({filesFolder, home});
}

std::string ExportDialogLogic::WrittenText(const ExportJob& job) {
    if (job.files.size() == 1) {
        return "Exported to " + job.files.front().file.string();
    }
    const std::string folder = job.files.empty() ? std::string() : job.files.front().file.parent_path().string();
    return std::to_string(job.files.size()) + " pictures exported to " + folder;
}

FormStorage::Values ExportDialogLogic::Stored() const {
    const ExportOptions& o = options_;
    return {{"r_pixelformatbmp", std::to_string(o.bmpFormat)},
            {"r_grtype", std::to_string(o.imageType)},
            {"ch_color", Flag(o.color)},
            {"ch_pages", Flag(o.pages)},
            {"ch_proporce", Flag(o.uniform)},
            {"r_pixelformatjpg", std::to_string(o.jpgFormat)},
            {"r_PixelFormatPNG", std::to_string(o.pngFormat)},
            {"e_height", std::to_string(o.height)},
            {"e_width", std::to_string(o.width)},
            {"ch_output", Flag(o.scaleInPercent)},
            {"e_zoom", std::to_string(o.scale)},
            {"e_directory", o.folder},
            {"e_file", o.fileName}};
}

void ExportDialogLogic::Restore(const FormStorage& storage) {
    ExportOptions& o = options_;
    const auto flag = [&storage](const char* name, bool current) { return storage.ReadInteger(name, current) != 0; };
    SetFormat(ImageType::Bmp, storage.ReadInteger("r_pixelformatbmp", o.bmpFormat));
    SetFormat(ImageType::Jpeg, storage.ReadInteger("r_pixelformatjpg", o.jpgFormat));
    SetFormat(ImageType::Png, storage.ReadInteger("r_PixelFormatPNG", o.pngFormat));
    o.imageType = std::clamp(storage.ReadInteger("r_grtype", o.imageType), 0, 2);
    o.color = flag("ch_color", o.color);
    o.pages = flag("ch_pages", o.pages);
    o.uniform = flag("ch_proporce", o.uniform);
    o.scaleInPercent = flag("ch_output", o.scaleInPercent);
    o.height = std::clamp(storage.ReadInteger("e_height", o.height), kMinHeight, kMaxSize);
    o.width = std::clamp(storage.ReadInteger("e_width", o.width), kMinWidth, kMaxSize);
    o.scale = std::clamp(storage.ReadInteger("e_zoom", o.scale), kMinScale, kMaxScale);
    o.folder = storage.Read("e_directory").value_or(o.folder);
    o.fileName = storage.Read("e_file").value_or(o.fileName);
    SetPages(o.pages);
    SetScaleInPercent(o.scaleInPercent);
}

}  // namespace zentaro
