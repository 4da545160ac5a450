/*
 * Gives each byte of a line a style by walking the line once from left to right. Spans are tried
 * before keywords, and whatever matches is painted and skipped as a whole, so a keyword inside a
 * string or comment keeps the span's style. For spans over several lines, the lines must be
 * scanned in order, with the openSpan of one result passed into the next call.
 */
#include "shell/logic/highlight/HighlightScanner.h"

#include <algorithm>

#include "model/common/Ascii.h"

namespace zentaro {

namespace {

bool MatchesAt(std::string_view line, size_t pos, std::string_view word, bool caseSensitive) {
    // Needs pos no greater than the line's length, or the unsigned subtraction wraps.
    if (line.size() - pos < word.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        const char a = line[pos + i];
        const char b = word[i];
        if (caseSensitive ? a != b : AsciiLower(a) != AsciiLower(b)) {
            return false;
        }
    }
    return true;
}

// The length of the longest keyword that stands as a whole word at pos; 0 for none.
size_t KeywordAt(const HighlighterDef& def, std::string_view line, size_t pos) {
    size_t best = 0;
    for (const std::string& keyword : def.keywords) {
        if (keyword.size() <= best || !MatchesAt(line, pos, keyword, def.caseSensitive)) {
            continue;
        }
        const size_t after = pos + keyword.size();
        // The line must end here or a separator follow, so "end" does not match inside "endif".
        if (after == line.size() || def.IsSeparator(static_cast<unsigned char>(line[after]))) {
            best = keyword.size();
        }
    }
    return best;
}

}  // namespace

LineStyles ScanLine(const HighlighterDef& def, std::string_view line, int openSpan) {
    LineStyles result;
    result.styles.assign(line.size(), HighlighterDef::kDefaultStyle);
    auto paint = [&](size_t from, size_t to, uint8_t style) {
        std::fill(result.styles.begin() + static_cast<std::ptrdiff_t>(from),
                  result.styles.begin() + static_cast<std::ptrdiff_t>(to), style);
    };
    // Paints the span from its start (or from 0 when carried over) to its end or the line's end.
    auto finishSpan = [&](int span, size_t from, size_t searchFrom) -> size_t {
        const HighlightSpan& s = def.spans[span];
        size_t to = line.size();
        if (!s.end.empty()) {
            // The search starts behind the start text, since a quote would otherwise close itself:
            // for a quoted ab at the line's start it begins at 1, finds 3 and paints 0 to 4, the
            // end excluded.
            const size_t end = line.find(s.end, searchFrom);
            if (end != std::string_view::npos) {
                to = end + s.end.size();
            } else if (!s.endsAtLineEnd) {
                result.openSpan = span;
            }
        }
        paint(from, to, HighlighterDef::SpanStyle(span));
        return to;
    };

    size_t pos = 0;
    // This runs for an empty line too, so an open span survives blank lines. Numbers outside the
    // table count as no span.
    if (openSpan >= 0 && openSpan < static_cast<int>(def.spans.size())) {
        pos = finishSpan(openSpan, 0, 0);
    }
    while (pos < line.size()) {
        bool inSpan = false;
        for (int i = 0; i < static_cast<int>(def.spans.size()); ++i) {
            const std::string& start = def.spans[i].start;
            if (MatchesAt(line, pos, start, true)) {
                pos = finishSpan(i, pos, pos + start.size());
                inSpan = true;
                break;
            }
        }
        if (inSpan) {
            continue;
        }
        // Inside a word this is false, so the "if" that ends "elseif" is not taken.
        const bool wordStart = pos == 0 || def.IsSeparator(static_cast<unsigned char>(line[pos - 1]));
        if (wordStart && !def.IsSeparator(static_cast<unsigned char>(line[pos]))) {
            if (const size_t length = KeywordAt(def, line, pos); length > 0) {
                paint(pos, pos + length, HighlighterDef::kKeywordStyle);
                pos += length;
                continue;
            }
        }
        ++pos;
    }
    return result;
}

}  // namespace zentaro
