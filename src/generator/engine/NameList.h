#pragma once

#include <string>
#include <string_view>

#include "model/common/Text.h"

namespace zentaro {

// The names with the separator between each two; an empty name keeps its place.
inline std::string JoinNames(const StringList& names, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += names[i];
    }
    return out;
}

}  // namespace zentaro
