#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// A named style of a report: text written before and after the styled text.
struct rStyle {
    std::string name;
    std::string prefix;
    std::string suffix;
};

// The styles of a report. Names compare exactly (case-sensitive); the first match counts.
class TStyle {
public:
    int Count() const { return static_cast<int>(styles_.size()); }
    const rStyle& At(int index) const { return styles_.at(index); }
    // Index of the style of that name, -1 when none.
    int Find(std::string_view name) const;
    // Raises ZNAO_Exception "Style %s is already defined !" for a name in use.
    void Define(std::string name, std::string prefix, std::string suffix);
    // prefix + text + suffix; ZNAO_Exception "Undefined style %s !" for an unknown name.
    std::string Apply(std::string_view name, std::string_view text) const;
    void Clear() { styles_.clear(); }

private:
    std::vector<rStyle> styles_;
};

}  // namespace zentaro
