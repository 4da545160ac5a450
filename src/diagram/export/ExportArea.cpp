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

}  // namespace zentaro
