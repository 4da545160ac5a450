#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zentaro::access {

// Converts between the program's Windows-1250 texts and the UTF-8 that every link asks of its
// server, counting the characters that had no Windows-1250 form.
class TextBridge {
public:
    std::string ToServer(std::string_view text) const;
    std::string FromServer(std::string_view utf8);
    size_t Replacements() const { return replacements_; }

private:
    size_t replacements_ = 0;
};

}  // namespace zentaro::access
