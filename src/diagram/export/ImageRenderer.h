#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "diagram/canvas/Color.h"
#include "diagram/canvas/ICanvas.h"
#include "diagram/export/ImageRows.h"

namespace zentaro {

class tgraphcontext;
struct GlobalSettings;

// Makes the bitmap of an export: one image of the size, filled with the background, on whose
// canvas draw paints. Throws std::runtime_error when an image of that size cannot be made.
class ImageRenderer {
public:
    virtual ~ImageRenderer() = default;
    // The most pixels an image may have; a larger one is refused before anything is drawn.
    virtual int64_t MaxPixels() const { return std::numeric_limits<int64_t>::max(); }
    virtual std::unique_ptr<ImageRows> Render(int32_t width, int32_t height, Color background,
                                              const std::function<void(ICanvas&)>& draw) = 0;
};

// What an export draws with: a diagram window's context, the program's settings ("printcolor")
// and the bitmap maker. The window owns it; script objects hold it weakly, as the window may close
// while a script runs.
struct ExportTarget {
    tgraphcontext& context;
    GlobalSettings& settings;
    ImageRenderer& renderer;
};

}  // namespace zentaro
