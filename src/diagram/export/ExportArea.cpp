#include "diagram/export/ExportArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "diagram/objects/tgraphcontext.h"

namespace zentaro {

namespace {

int32_t TruncToInt(double value) {
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<int32_t>(std::trunc(std::clamp(value, kMin, kMax)));
}

}  // namespace

AreaSize SourceArea(const tgraphcontext& context, bool pages) {
    if (pages) {
        return {context.PageWidth(), context.PageHeight()};
    }
    const Rect bounds = context.GetDiagramBounds();
    return {TruncToInt(1.1 * bounds.right), TruncToInt(1.1 * bounds.bottom)};
}

double SourceRatio(AreaSize source) {
    return source.height == 0 ? 1.0 : static_cast<double>(source.width) / source.height;
}

AreaSize ScaledBounds(const tgraphcontext& context, int32_t scale) {
    const Rect bounds = context.GetDiagramBounds();
    return {TruncToInt(static_cast<double>(bounds.right) * scale / 100),
            TruncToInt(static_cast<double>(bounds.bottom) * scale / 100)};
}

int32_t UniformWidth(AreaSize source, int32_t height) {
    return TruncToInt(SourceRatio(source) * height);
}

AreaSize FitWithin(AreaSize size, int64_t maxPixels) {
    const int64_t pixels = int64_t{size.width} * size.height;
    if (size.width < 1 || size.height < 1 || pixels <= maxPixels) {
        return size;
    }
    const double factor = std::sqrt(static_cast<double>(std::max<int64_t>(maxPixels, 1)) / static_cast<double>(pixels));
    // Each way bounded by what the other leaves, so that rounding never goes past the bound and a
    // very narrow or very flat image still fits.
    const auto widthLimit = static_cast<int32_t>(std::clamp<int64_t>(maxPixels, 1, size.width));
    const int32_t width = std::clamp(TruncToInt(size.width * factor), 1, widthLimit);
    const auto heightLimit = static_cast<int32_t>(std::clamp<int64_t>(maxPixels / width, 1, size.height));
    return {width, std::clamp(TruncToInt(size.height * factor), 1, heightLimit)};
}

}  // namespace zentaro
