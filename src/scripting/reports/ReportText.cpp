#include "scripting/reports/ReportText.h"

namespace zentaro {

std::string ReplaceLineBreaks(std::string_view text, std::string_view lineBreak) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find_first_of("\r\n"); at != std::string_view::npos; at = text.find_first_of("\r\n", start)) {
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
    size_t start = 0;
    for (size_t at = text.find_first_of("\\{}\r\n"); at != std::string_view::npos;
         at = text.find_first_of("\\{}\r\n", start)) {
        out.append(text.substr(start, at - start));
        start = at + 1;
        if (text[at] == '\r' || text[at] == '\n') {
            out += "\\par ";
            start += text.substr(at, 2) == "\r\n" ? 1 : 0;
        } else {
            out += '\\';
            out += text[at];
        }
    }
    out.append(text.substr(start));
    return out;
}

void AppendLine(std::string& text, std::string_view line) {
    text += line;
    text += "\r\n";
}

}  // namespace zentaro
