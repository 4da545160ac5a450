#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "diagram/export/ExportArea.h"
#include "diagram/export/ImageRenderer.h"
#include "diagram/print/PageRange.h"
#include "model/automation/TZNAO.h"

namespace zentaro {

// The log line of a save whose size the renderer cannot make.
inline constexpr const char* kImageShrunkMessage =
    "The image of %d x %d pixels is larger than an image can be (%lld pixels): it is made at %d x %d pixels.";

// The script object "ExportImage": writes the diagram of a diagram window, or one printer page of
// it, as a BMP, JPEG or PNG file, with the rendering of the export dialog. It holds the window's
// export target weakly: a save after the window closed is a script error and touches nothing.
// A save larger than the renderer can make is made at the largest size within its bound, in the
// same proportions (a script's old size for a diagram that has grown must not end the run), and
// OnLog says so.
class TExportGraph : public TZNAO2 {
public:
    using LogHandler = std::function<void(const std::string& line)>;

    // Relative file names point into baseFolder.
    TExportGraph(std::weak_ptr<ExportTarget> target, std::filesystem::path baseFolder)
        : target_(std::move(target)), baseFolder_(std::move(baseFolder)) {}

    const char* ClassName() const override { return "TExportGraph"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    // The page range and CountPages; the size from the bounds and the scale, else the width from
    // the height in the source's proportions.
    void CalculateSize();
    // Page index from 0, counted row by row from the range's first page (beyond the range too).
    void SavePageToFile(const std::filesystem::path& file, int32_t page);

    // The depth of a PixelFormat index (0: 1 bit ... 5: 32 bits; any other: 32) and back.
    static int BitsOfIndex(int32_t index);
    static int32_t IndexOfBits(int bits);

    std::string FileName;
    std::string Directory;
    int32_t ImageType = 0;
    int Bits = 32;
    int32_t CompressionQuality = 100;
    bool GrayScaleJpeg = false;
    bool Color = true;
    bool Pages = false;
    bool Proportional = false;
    bool ScaleInPercentage = false;
    int32_t ScalePercentage = 100;
    int32_t Width = 500;
    int32_t Height = 500;
    int32_t CountPages = 0;
    LogHandler OnLog;

private:
    // The target while its window lives; ZNAO_Exception otherwise.
    std::shared_ptr<ExportTarget> Target() const;
    std::filesystem::path Resolve(std::filesystem::path file) const;

    std::weak_ptr<ExportTarget> target_;
    std::filesystem::path baseFolder_;
    PageRange range_;
};

}  // namespace zentaro
