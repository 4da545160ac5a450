#include "shell/logic/config/CustomColors.h"

#include "model/common/Ascii.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

bool ParseHexColor(std::string_view text, uint32_t& color) {
    if (text.empty() || text.size() > 8) {
        return false;
    }
    uint32_t value = 0;
    for (const char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            return false;
        }
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    color = value;
    return true;
}

}  // namespace

CustomColorSet ParseCustomColors(std::string_view text) {
    CustomColorSet colors;
    colors.fill(kWhite);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string_view::npos ? text.size() : comma;
        const std::string entry = TrimBlanks(text.substr(start, end - start));
        // "ColorX=value" with X from A to P.
        if (entry.size() > 7 && cp1250::SameTextAscii(entry.substr(0, 5), "Color") && entry[6] == '=') {
            const int index = AsciiLower(entry[5]) - 'a';
            uint32_t color = 0;
            if (index >= 0 && index < static_cast<int>(colors.size()) && ParseHexColor(entry.substr(7), color)) {
                colors[index] = color;
            }
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return colors;
}

std::string FormatCustomColors(const CustomColorSet& colors) {
    std::string text;
    for (size_t i = 0; i < colors.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += Format("Color%c=%06X", static_cast<char>('A' + i), colors[i]);
    }
    return text;
}

}  // namespace zentaro
