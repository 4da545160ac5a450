/*
 * Keeps the style list and the chosen index in step: SetStyles resets the index and ChooseStyle
 * turns anything outside the list into -1, so CssName needs no range check beyond that.
 */
#include "scripting/reports/HtmlCssChoice.h"

#include <algorithm>

#include "model/common/Cp1250.h"

namespace zentaro {

void HtmlCssChoice::SetStyles(std::vector<std::string> names) {
    auto compare = [](const std::string& a, const std::string& b) {
        return cp1250::CompareText(cp1250::FromUtf8(a), cp1250::FromUtf8(b));
    };
    // Sorting brings equal names together, as unique drops only neighbours. Being stable, it keeps
    // the first spelling given: "Blue" before "blue" leaves "Blue".
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
    names.erase(std::unique(names.begin(), names.end(),
                            [&](const std::string& a, const std::string& b) { return compare(a, b) == 0; }),
                names.end());
    styles_ = std::move(names);
    chosen_ = styles_.empty() ? -1 : 0;
}

void HtmlCssChoice::ChooseStyle(int index) {
    chosen_ = index >= 0 && index < static_cast<int>(styles_.size()) ? index : -1;
}

std::string HtmlCssChoice::CssName() const {
    return StyleListEnabled() && chosen_ >= 0 ? styles_[chosen_] : std::string();
}

}  // namespace zentaro
