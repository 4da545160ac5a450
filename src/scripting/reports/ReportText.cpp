#include "scripting/reports/ReportText.h"

namespace zentaro {

std::string ReplaceLineBreaks(std::string_view text, std::string_view lineBreak) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += lineBreak;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += c;
        }
    }
    return out;
}

void AppendLine(std::string& text, std::string_view line) {
    text += line;
    text += "\r\n";
}

}  // namespace zentaro
