#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <string_view>
#include <vector>

#include "diagram/canvas/ITextMetrics.h"

namespace zentaro {

// Text extents from Qt's font metrics of the font at its logical size (kLogicalFontDpi), so they
// are the same on every device and at every zoom.
class QtTextMetrics : public ITextMetrics {
public:
    TextExtent Measure(const Font& font, std::string_view text) override;

    // The Qt font and metrics of a model font, kept for the next call.
    const QFont& QtFont(const Font& font) { return Lookup(font).qfont; }
    const QFontMetricsF& QtMetrics(const Font& font) { return Lookup(font).metrics; }

private:
    struct Entry {
        Font font;
        QFont qfont;
        QFontMetricsF metrics;
    };

    Entry& Lookup(const Font& font);

    std::vector<Entry> cache_;
};

}  // namespace zentaro
