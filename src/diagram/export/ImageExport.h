#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "diagram/export/ExportArea.h"
#include "diagram/export/ImageFile.h"
#include "diagram/print/PageRange.h"

namespace zentaro {

class ImageRenderer;
class tgraphcontext;
struct GlobalSettings;

struct ExportFile {
    PageCode page;
    std::filesystem::path file;
};

struct ExportJob {
    ImageFormat format;
    bool color = true;  // the diagram's colours, else printed in black and white on white
    AreaSize source;    // diagram units of one image
    AreaSize output;    // pixels of every image, each at least 1
    std::vector<ExportFile> files;
};

// Writes the job's images one after the other, each a bitmap of the output size showing the
// source area of its page, in print colours, without the page labels of printed pages. progress(n, count) comes before
// image n. The first failure ends the run and passes on; the files written before stay. Afterwards, also after a
// failure, the context is back in its screen state (extents, page (1, 1), printing flag, laid out
// again) and "printcolor" has its old value.
void ExportImages(tgraphcontext& context, GlobalSettings& settings, ImageRenderer& renderer, const ExportJob& job,
                  const std::function<void(int32_t n, int32_t count)>& progress = {});

}  // namespace zentaro
