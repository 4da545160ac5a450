#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "diagram/canvas/ITextMetrics.h"

namespace zentaro {

// Text extents from Qt's font metrics of the font at its logical size (kLogicalFontDpi), so they
// are the same on every device and at every zoom. Widths are kept per font and text, as a
// diagram draws the same texts at every repaint.
class QtTextMetrics : public ITextMetrics {
public:
    TextExtent Measure(const Font& font, std::string_view text) override;
    int32_t Height(const Font& font, std::string_view text) override { return Lookup(font).height; }
    std::optional<int32_t> KnownWidth(const Font& font, std::string_view text) override;

    // The Qt font and metrics of a model font, kept for the next call.
    const QFont& QtFont(const Font& font) { return Lookup(font).qfont; }
    const QFontMetricsF& QtMetrics(const Font& font) { return Lookup(font).metrics; }

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct Entry {
        Font font;
        QFont qfont;
        QFontMetricsF metrics;
        int32_t height = 0;
        std::unordered_map<std::string, int32_t, TextHash, std::equal_to<>> widths;
    };

    Entry& Lookup(const Font& font);

    std::vector<Entry> cache_;
    size_t last_ = 0;
};

}  // namespace zentaro
