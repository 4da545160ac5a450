/*
 * Builds report text: line breaks replaced, RTF characters escaped, lines appended, with
 * ScanLineBreaks splitting the text for the first two.
 */
#include "scripting/reports/ReportText.h"

#include "model/common/Text.h"

namespace zentaro {

std::string ReplaceLineBreaks(std::string_view text, std::string_view lineBreak) {
    std::string out;
    out.reserve(text.size());
    ScanLineBreaks(
        text, [&out](std::string_view run) { out += run; }, [&out, lineBreak] { out += lineBreak; });
    return out;
}

std::string RtfEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    // A brace followed by a line feed becomes an escaped brace and "\par ". The blank ends the
    // control word, so letters that follow do not become part of it.
    ScanLineBreaks(
        text, [](char c) { return c == '\\' || c == '{' || c == '}'; }, [&out](std::string_view run) { out += run; },
        [&out](char c) {
            out += '\\';
            out += c;
        },
        [&out] { out += "\\par "; });
    return out;
}

void AppendLine(std::string& text, std::string_view line) {
    text += line;
    text += "\r\n";
}

}  // namespace zentaro
