#include "diagram/qt/QtTextMetrics.h"

#include "diagram/canvas/Geometry.h"
#include "diagram/qt/QtConversions.h"

namespace zentaro {

namespace {

// A diagram uses a handful of fonts; the cache starts afresh when a long session has seen more.
constexpr size_t kMaxCachedFonts = 32;

}  // namespace

TextExtent QtTextMetrics::Measure(const Font& font, std::string_view text) {
    const QFontMetricsF& metrics = QtMetrics(font);
    return {RoundHalfEven(metrics.horizontalAdvance(ToQString(text))), RoundHalfEven(metrics.height())};
}

QtTextMetrics::Entry& QtTextMetrics::Lookup(const Font& font) {
    for (Entry& entry : cache_) {
        if (entry.font == font) {
            return entry;
        }
    }
    if (cache_.size() >= kMaxCachedFonts) {
        cache_.clear();
    }
    const QFont qfont = ToQFont(font);
    cache_.push_back({font, qfont, QFontMetricsF(qfont)});
    return cache_.back();
}

}  // namespace zentaro
