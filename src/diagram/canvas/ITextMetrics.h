#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/common/Font.h"

namespace zentaro {

struct TextExtent {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const TextExtent&) const = default;
};

// Text sizes in logical (diagram) units, measured independently of any device and zoom, so that
// the screen, the printer and the image export lay a diagram out alike. The height is the font's
// line height whatever the text (also for an empty text).
class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    virtual TextExtent Measure(const Font& font, std::string_view text) = 0;
    // The height Measure gives, without measuring the width where the font alone decides it.
    virtual int32_t Height(const Font& font, std::string_view text) { return Measure(font, text).height; }
    // The width when it costs no more than a look-up (a text measured before); by default measured.
    virtual std::optional<int32_t> KnownWidth(const Font& font, std::string_view text) {
        return Measure(font, text).width;
    }
    // The text broken into lines for the width (WrapText): its widest line, and its lines' height.
    TextExtent MeasureWrapped(const Font& font, std::string_view text, int32_t width);
};

}  // namespace zentaro
