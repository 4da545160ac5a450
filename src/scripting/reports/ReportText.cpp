#include "scripting/reports/ReportText.h"

#include "model/common/Text.h"

namespace zentaro {

std::string ReplaceLineBreaks(std::string_view text, std::string_view lineBreak) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at = FindLineBreak(text); at != std::string_view::npos; at = FindLineBreak(text, start)) {
        out.append(text.substr(start, at - start));
        out += lineBreak;
        start = text.substr(at, 2) == "\r\n" ? at + 2 : at + 1;
    }
    out.append(text.substr(start));
    return out;
}

std::string RtfEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (c == '\r' || c == '\n') {
            out += "\\par ";
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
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
