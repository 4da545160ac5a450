#include "diagram/export/ImageExport.h"

#include <algorithm>

#include "diagram/export/ImageRenderer.h"
#include "diagram/objects/tgraphcontext.h"
#include "diagram/print/ScreenStateScope.h"
#include "project/settings/GlobalSettings.h"

namespace zentaro {

namespace {

// "printcolor" for the run, back to its old value afterwards.
class PrintColorScope {
public:
    PrintColorScope(GlobalSettings& settings, bool color) : settings_(settings), old_(settings.printcolor) {
        settings_.printcolor = color;
    }
    ~PrintColorScope() { settings_.printcolor = old_; }
    PrintColorScope(const PrintColorScope&) = delete;
    PrintColorScope& operator=(const PrintColorScope&) = delete;

private:
    GlobalSettings& settings_;
    bool old_;
};

}  // namespace

void ExportImages(tgraphcontext& context, GlobalSettings& settings, ImageRenderer& renderer, const ExportJob& job,
                  const std::function<void(int32_t n, int32_t count)>& progress) {
    const PrintColorScope color(settings, job.color);
    const ScreenStateScope screen(context);
    context.SetPrinting(true);
    context.SetWindowExtent(job.source.width, job.source.height);
    const int32_t width = std::max(job.output.width, 1);
    const int32_t height = std::max(job.output.height, 1);
    const Color background = job.color ? context.BackgroundColor() : colors::kWhite;
    const auto count = static_cast<int32_t>(job.files.size());
    for (int32_t n = 1; n <= count; ++n) {
        if (progress) {
            progress(n, count);
        }
        const ExportFile& target = job.files[static_cast<size_t>(n - 1)];
        context.SetViewportExtent(width, height);
        context.SetPage(target.page.column, target.page.row);
        const std::unique_ptr<ImageRows> image = renderer.Render(
            width, height, background, [&context](ICanvas& canvas) { context.RenderTo(canvas, false, false); });
        SaveImageFile(*image, job.format, target.file);
    }
}

}  // namespace zentaro
