/*
 * Keeps the styles in order of definition and finds them by a linear search. Define refuses a name
 * already in use, so each name stands for one style, and Apply puts the text between that style's
 * prefix and suffix without escaping it.
 */
#include "scripting/reports/TStyle.h"

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Text.h"

namespace zentaro {

int TStyle::Find(std::string_view name) const {
    for (size_t i = 0; i < styles_.size(); ++i) {
        if (styles_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TStyle::Define(std::string name, std::string prefix, std::string suffix) {
    if (Find(name) >= 0) {
        throw ZNAO_Exception(Format("Style %s is already defined !", name.c_str()));
    }
    // The name is moved last, after the search and the error message have used it.
    styles_.push_back({std::move(name), std::move(prefix), std::move(suffix)});
}

std::string TStyle::Apply(std::string_view name, std::string_view text) const {
    const int index = Find(name);
    if (index < 0) {
        throw ZNAO_Exception(Format("Undefined style %s !", std::string(name).c_str()));
    }
    const rStyle& style = styles_[index];
    std::string styled = style.prefix;
    styled += text;
    styled += style.suffix;
    return styled;
}

}  // namespace zentaro
