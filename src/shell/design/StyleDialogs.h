#pragma once

#include "shell/logic/design/StyleChooser.h"

class QWidget;

namespace zentaro {

// The colour and font dialogs of a model window: QColorDialog with the custom colours handed in
// and out, and a non-native QFontDialog whose added "Apply" button applies the shown font.
class StyleDialogs : public StyleChooser {
public:
    explicit StyleDialogs(QWidget* owner) : owner_(owner) {}

    std::optional<uint32_t> ChooseColor(uint32_t initial, CustomColorSet& customColors) override;
    std::optional<Font> ChooseFont(const Font& initial, const std::function<void(const Font&)>& apply) override;

private:
    QWidget* owner_;
};

}  // namespace zentaro
