#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "diagram/export/ExportArea.h"
#include "diagram/export/ImageExport.h"
#include "diagram/print/PageRange.h"
#include "shell/logic/forms/FormStorage.h"

namespace zentaro {

class tgraphcontext;

// The file dialog's filter of the image export.
inline constexpr const char* kExportImageFilter =
    "BMP (*.bmp)|*.bmp|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|Pictures|*.bmp;*.jpg;*.jpeg;*.png|"
    "All files (*.*)|*.*";
inline constexpr const char* kExportFormSection = "GrExport";

// The values of the export dialog's controls. The pixel formats are the items of their groups:
// BMP and PNG 1, 4, 8, 16, 24, 32 bits; JPEG 4, 8, 16, 24, 32 bits.
struct ExportOptions {
    int32_t imageType = 0;
    std::string folder;
    std::string fileName;
    bool color = true;
    bool pages = false;
    bool uniform = true;
    bool scaleInPercent = true;
    int32_t scale = 100;
    int32_t height = 500;
    int32_t width = 500;
    int32_t bmpFormat = 2;
    int32_t jpgFormat = 2;
    int32_t pngFormat = 3;
    int32_t quality = 100;
    bool greyscale = false;
};

// Which controls can be used.
struct ExportControlStates {
    bool run = true;  // "&Export", "&Cancel", the image type, "C&olor", "&Pages", the formats, the JPEG page
    bool uniform = false;
    bool scaleInPercent = false;
    bool height = false;
    bool width = false;
    bool scale = false;
    bool folder = false;  // the folder edit and its button
    bool file = false;    // the file edit and its button
    bool operator==(const ExportControlStates&) const = default;
};

// The decisions of the image export dialog: the coupling of its options, the enabled controls,
// the output size, the file names and what it keeps in its form storage.
class ExportDialogLogic {
public:
    static constexpr int32_t kMinScale = 10;
    static constexpr int32_t kMaxScale = 200;
    static constexpr int32_t kMinHeight = 10;
    static constexpr int32_t kMinWidth = 100;
    static constexpr int32_t kMaxSize = 2000;

    // The folder starts as the "bitmaps" folder, or without one as the default folder (the model's
    // folder, for an unsaved model the user's files folder); the file as "export.bmp" in it. A
    // folder or file name that is not absolute lies in the default folder.
    explicit ExportDialogLogic(const std::string& bitmapsFolder, std::filesystem::path defaultFolder = {});

    // The page range of the context's diagram, then the output size.
    void Prepare(const tgraphcontext& context);

    const ExportOptions& Options() const { return options_; }
    // Ticking "&Pages" unticks "&Scale in Percentage"; ticking that ticks "&Uniform".
    void SetPages(bool on);
    void SetScaleInPercent(bool on);
    void SetUniform(bool on);
    void SetScale(int32_t percent);
    void SetHeight(int32_t pixels);
    // Only copied into the output width, where the width is the user's.
    void SetWidth(int32_t pixels);
    // Without "&Pages" the file name takes the type's extension.
    void SetImageType(int32_t type);
    void SetColor(bool on) { options_.color = on; }
    void SetFolder(std::string folder) { options_.folder = std::move(folder); }
    void SetFileName(std::string fileName) { options_.fileName = std::move(fileName); }
    void SetFormat(ImageType type, int32_t item);
    void SetQuality(int32_t quality);
    void SetGreyscale(bool on) { options_.greyscale = on; }

    bool Busy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }
    ExportControlStates Enabled() const;

    AreaSize Output() const { return output_; }
    int32_t PageCount() const { return range_.Count(); }
    // The file dialog's filter index (from 1) and default extension for the image type.
    int32_t FilterIndex() const { return options_.imageType + 1; }
    std::string DefaultExtension() const;
    // The bits per pixel of the chosen type's format.
    int Bits() const;

    // The images to write: each page of the range into folder/pict_c_r.ext, or the first page
    // into the file edit's name.
    ExportJob Job() const;
    // Where a finished job's images went, for the user.
    static std::string WrittenText(const ExportJob& job);
    // The default folder of a model's pictures: its file's folder, for an unsaved model the first
    // existing of the program's files folder and the home folder.
    static std::filesystem::path DefaultFolder(const std::filesystem::path& modelFile,
                                               const std::filesystem::path& filesFolder,
                                               const std::filesystem::path& home);

    FormStorage::Values Stored() const;
    // The stored values, then the coupling again, so that both "&Pages" and "&Scale in Percentage"
    // never come back ticked.
    void Restore(const FormStorage& storage);

private:
    void CalculateSize();
    std::filesystem::path InDefaultFolder(const std::string& name) const;

    std::filesystem::path defaultFolder_;
    ExportOptions options_;
    const tgraphcontext* context_ = nullptr;
    PageRange range_;
    AreaSize output_;
    bool busy_ = false;
};

}  // namespace zentaro
