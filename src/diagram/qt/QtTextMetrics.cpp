#include "diagram/qt/QtTextMetrics.h"

#include "diagram/canvas/Geometry.h"
#include "diagram/qt/QtConversions.h"

namespace zentaro {

namespace {

// A diagram uses a handful of fonts; the cache starts afresh when a long session has seen more.
constexpr size_t kMaxCachedFonts = 32;
// Texts whose widths are kept per font; the widths start afresh beyond that.
constexpr size_t kMaxCachedWidths = 1 << 16;

}  // namespace

TextExtent QtTextMetrics::Measure(const Font& font, std::string_view text) {
    Entry& entry = Lookup(font);
    auto found = entry.widths.find(text);
    if (found == entry.widths.end()) {
        if (entry.widths.size() >= kMaxCachedWidths) {
            entry.widths.clear();
        }
        const int32_t width = RoundHalfEven(entry.metrics.horizontalAdvance(ToQString(text)));
        found = entry.widths.emplace(std::string(text), width).first;
    }
    return {found->second, entry.height};
}

std::optional<int32_t> QtTextMetrics::KnownWidth(const Font& font, std::string_view text) {
    const Entry& entry = Lookup(font);
    const auto found = entry.widths.find(text);
    return found != entry.widths.end() ? std::optional<int32_t>(found->second) : std::nullopt;
}

QtTextMetrics::Entry& QtTextMetrics::Lookup(const Font& font) {
    if (last_ < cache_.size() && cache_[last_].font == font) {
        return cache_[last_];
    }
    for (size_t i = 0; i < cache_.size(); ++i) {
        if (cache_[i].font == font) {
            last_ = i;
            return cache_[i];
        }
    }
    if (cache_.size() >= kMaxCachedFonts) {
        cache_.clear();
    }
    const QFont qfont = ToQFont(font);
    const QFontMetricsF metrics(qfont);
    cache_.push_back({font, qfont, metrics, RoundHalfEven(metrics.height()), {}});
    last_ = cache_.size() - 1;
    return cache_.back();
}

}  // namespace zentaro
