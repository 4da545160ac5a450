#include "model/common/SqlLineBreaks.h"

#include <utility>
#include <vector>

namespace zentaro {

namespace {

// The [from, to) spans whose line breaks belong to a value, in order.
std::vector<std::pair<size_t, size_t>> HeldSpans(std::string_view text, const SqlLexicon& lexicon) {
    std::vector<std::pair<size_t, size_t>> spans;
    if (text.find_first_of("\r\n") == std::string_view::npos) {
        return spans;
    }
    ForEachSqlPart(
        text,
        [&spans](const SqlPartAt& part) {
            const bool quoted = part.kind == SqlPart::Literal || part.kind == SqlPart::DelimitedName ||
                                part.kind == SqlPart::DollarQuoted;
            if (quoted && part.closed) {
                spans.emplace_back(part.from, part.to);
            }
        },
        lexicon);
    return spans;
}

// Whether position i lies in a held span; `next` walks the spans as i grows.
bool IsHeld(const std::vector<std::pair<size_t, size_t>>& spans, size_t& next, size_t i) {
    while (next < spans.size() && spans[next].second <= i) {
        ++next;
    }
    return next < spans.size() && spans[next].first <= i;
}

bool IsMarked(std::string_view text, size_t i) {
    return i > 0 && text[i - 1] == kHeldLineBreakMark;
}

}  // namespace

std::string MarkHeldLineBreaks(std::string_view text) {
    if (text.find(kHeldLineBreakMark) != std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            out += kHeldLineBreakMark;
        }
        out += c;
    }
    return out;
}

StringList SplitSqlLines(std::string_view text, const SqlLexicon& lexicon) {
    const auto spans = HeldSpans(text, lexicon);
    StringList lines;
    size_t next = 0;
    size_t start = 0;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool lineBreak = text[i] == '\r' || text[i] == '\n';
        if (lineBreak && IsMarked(text, i)) {
            line.append(text.substr(start, i - 1 - start));
            start = i;
        } else if (lineBreak && !IsHeld(spans, next, i)) {
            line.append(text.substr(start, i - start));
            lines.push_back(std::move(line));
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size() || !line.empty()) {
        line.append(text.substr(start));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string IndentSqlLines(std::string_view text, int n, const SqlLexicon& lexicon) {
    if (n <= 0) {
        return std::string(text);
    }
    const auto spans = HeldSpans(text, lexicon);
    const std::string indent = Spaces(n);
    std::string out;
    out.reserve(text.size());
    size_t next = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && !IsMarked(text, i) && !IsHeld(spans, next, i)) {
            out.append(text.substr(start, i + 1 - start));
            out += indent;
            start = i + 1;
        }
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace zentaro
