#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "model/common/Font.h"
#include "shell/logic/config/CustomColors.h"

namespace zentaro {

// The colour and font dialogs of a model window; tests answer without a dialog.
class StyleChooser {
public:
    virtual ~StyleChooser() = default;

    // The chosen colour, none when cancelled; the dialog may change the custom colours.
    virtual std::optional<uint32_t> ChooseColor(uint32_t initial, CustomColorSet& customColors) = 0;
    // The chosen font, none when cancelled; apply takes the font the dialog shows whenever the
    // user applies it without closing.
    virtual std::optional<Font> ChooseFont(const Font& initial, const std::function<void(const Font&)>& apply) = 0;
};

}  // namespace zentaro
