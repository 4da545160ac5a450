/*
 * Turns a dotted version text into one number: the text is cut into at most three words, which are
 * then folded together in base 1000.
 */
#include "project/global/VersionNumber.h"

#include <array>
#include <limits>
#include <string>

#include "model/common/Text.h"

namespace zentaro {

int32_t VersionToNumber(std::string_view text) {
    if (IsBlank(text)) {
        return 0;
    }
    // Words that are never filled stay empty and count as 0, so "7.1" is read as 7, 1, 0 and gives
    // 7001000.
    std::array<std::string, 3> words;
    size_t count = 0;
    size_t pos = 0;
    while (count < words.size()) {
        while (pos < text.size() && text[pos] == '.') {
            ++pos;
        }
        if (pos >= text.size()) {
            break;
        }
        const size_t dot = text.find('.', pos);
        words[count++] = std::string(text.substr(pos, dot == std::string_view::npos ? dot : dot - pos));
        pos = dot == std::string_view::npos ? text.size() : dot;
    }
    // Summed in 64 bits so the range test below sees the true value: "3000.0.0" reaches
    // 3000000000, above the int32_t maximum, and gives 0.
    int64_t number = 0;
    for (const std::string& word : words) {
        const std::string trimmed = TrimBlanks(word);
        int32_t part = 0;
        if (!trimmed.empty() && !TryStrToInt(trimmed, part)) {
            return 0;
        }
        number = number * 1000 + part;
    }
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    return static_cast<int32_t>(number);
}

}  // namespace zentaro
