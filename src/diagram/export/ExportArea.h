#pragma once

#include <cstdint>

namespace zentaro {

class tgraphcontext;

struct AreaSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const AreaSize&) const = default;
};

// The part of the diagram that fills one image, in diagram units: one printer page, or the
// diagram's bounds measured from the origin with a margin of 10 % on the right and at the bottom.
AreaSize SourceArea(const tgraphcontext& context, bool pages);
// width / height; 1 for a source without height.
double SourceRatio(AreaSize source);
// The diagram's bounds from the origin at a scale in percent, in pixels.
AreaSize ScaledBounds(const tgraphcontext& context, int32_t scale);
// The width that keeps the source's proportions at that height.
int32_t UniformWidth(AreaSize source, int32_t height);
// The size shrunk in its proportions to at most maxPixels pixels (at least one each way, at least
// one pixel left); a size within the bound, or without pixels, stays as it is.
AreaSize FitWithin(AreaSize size, int64_t maxPixels);

}  // namespace zentaro
