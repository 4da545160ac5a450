#pragma once

#include <cstdint>
#include <optional>

#include "diagram/canvas/ICanvas.h"

namespace zentaro {

class tgraphcontext;

// The context's screen state, put back when the scope goes, also after a failure: its mapping,
// window and viewport extents, printing flag, print colour choice and hidden selection; the page
// back to (1, 1) and the shapes laid out again for the screen.
class ScreenStateScope {
public:
    explicit ScreenStateScope(tgraphcontext& context);
    ~ScreenStateScope();
    ScreenStateScope(const ScreenStateScope&) = delete;
    ScreenStateScope& operator=(const ScreenStateScope&) = delete;

private:
    tgraphcontext& context_;
    MapMode mapMode_;
    int32_t windowX_;
    int32_t windowY_;
    int32_t viewportX_;
    int32_t viewportY_;
    bool printing_;
    bool selectionHidden_;
    std::optional<bool> printColourChoice_;
};

}  // namespace zentaro
