/*
 * Breaks text greedily into lines. WrapText cuts it at carriage returns and line feeds,
 * WrapParagraph fills lines from each piece word by word, and MeasureWrapped sizes the outcome
 * with the same width function that chose the breaks. The returned views point into the caller's
 * text, which must outlive them.
 */
#include "diagram/canvas/TextWrap.h"

#include <algorithm>

#include "diagram/canvas/ITextMetrics.h"

namespace zentaro {

namespace {

constexpr auto npos = std::string_view::npos;

void WrapParagraph(std::string_view paragraph, int32_t width, const TextWidthOf& widthOf,
                   std::vector<std::string_view>& lines) {
    size_t start = 0;
    while (true) {
        size_t lineEnd = start;
        size_t scan = start;
        bool anyWord = false;
        while (scan < paragraph.size()) {
            const size_t wordStart = paragraph.find_first_not_of(' ', scan);
            if (wordStart == npos) {
                break;
            }
            const size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
            // Measures from the line's start, inner spaces included. At one unit per character and
            // width 5, "ab cd ef" gives "ab cd" (5 fits, 8 does not) and then "ef". The first word
            // skips the test, so an overwide word still moves the loop forward.
            if (anyWord && widthOf(paragraph.substr(start, wordEnd - start)) > width) {
                break;
            }
            lineEnd = wordEnd;
            anyWord = true;
            scan = wordEnd;
        }
        if (!anyWord) {
            // An empty paragraph, or one of spaces only.
            lines.push_back(paragraph.substr(start));
            return;
        }
        lines.push_back(paragraph.substr(start, lineEnd - start));
        start = paragraph.find_first_not_of(' ', lineEnd);
        if (start == npos) {
            return;
        }
    }
}

}  // namespace

std::vector<std::string_view> WrapText(std::string_view text, int32_t width, const TextWidthOf& widthOf) {
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (true) {
        const size_t end = text.find_first_of("\r\n", pos);
        // A break at the very end leaves an empty last piece, which still yields a line: "a\n"
        // gives "a" and "".
        WrapParagraph(text.substr(pos, end == npos ? npos : end - pos), width, widthOf, lines);
        if (end == npos) {
            return lines;
        }
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
    }
}

TextExtent ITextMetrics::MeasureWrapped(const Font& font, std::string_view text, int32_t width) {
    const auto widthOf = [&](std::string_view line) { return Measure(font, line).width; };
    const std::vector<std::string_view> lines = WrapText(text, width, widthOf);
    TextExtent extent;
    for (std::string_view line : lines) {
        extent.width = std::max(extent.width, widthOf(line));
    }
    extent.height = Measure(font, {}).height * static_cast<int32_t>(lines.size());
    return extent;
}

}  // namespace zentaro
