#pragma once

#include <string_view>

#include "diagram/canvas/ITextMetrics.h"

namespace zentaro::testing {

// 7 units per byte, 13 units high, whatever the font.
class FakeTextMetrics : public ITextMetrics {
public:
    static constexpr int32_t kCharWidth = 7;
    static constexpr int32_t kHeight = 13;

    TextExtent Measure(const Font& font, std::string_view text) override {
        return {kCharWidth * static_cast<int32_t>(text.size()), kHeight};
    }
};

}  // namespace zentaro::testing
