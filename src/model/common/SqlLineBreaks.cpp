/*
 * Splits, indents and rewrites the line ends of SQL text without breaking values that contain line
 * breaks themselves. A break is held in two ways: it lies in a closed quoted part, found with the
 * lexicon, or kHeldLineBreakMark stands right before it. MarkHeldLineBreaks and MarkHeldCopies put
 * the marks in; SplitSqlLines and WithSqlLineEnds take them out as they keep the break.
 * SplitSqlCodeLines goes by the quoted parts alone and looks into dollar-quoted bodies as well.
 */
#include "model/common/SqlLineBreaks.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace zentaro {

namespace {

// CRs and LFs, each counted.
size_t CountLineBreaks(std::string_view text) {
    size_t count = 0;
    // An empty view may have a null data pointer, which memchr must not be given.
    if (text.empty()) {
        return count;
    }
    const char* const end = text.data() + text.size();
    for (const char c : {'\r', '\n'}) {
        for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(at, c, end - at))) != nullptr;
             ++at) {
            ++count;
        }
    }
    return count;
}

// The [from, to) spans whose line breaks belong to a value, in order.
std::vector<std::pair<size_t, size_t>> HeldSpans(std::string_view text, const SqlLexicon& lexicon) {
    std::vector<std::pair<size_t, size_t>> spans;
    // Spans matter only for line breaks, so a text without one is spared the reading of its parts.
    if (text.find_first_of("\r\n") == std::string_view::npos) {
        return spans;
    }
    for (const SqlPartAt& part : QuotedSqlParts(text, lexicon)) {
        // A quote that is never closed holds nothing; otherwise one stray quote would join the
        // lines after it.
        if (part.closed) {
            spans.emplace_back(part.from, part.to);
        }
    }
    return spans;
}

// The spans of a code text whose line breaks belong to a value: its closed literals and delimited
// names, and those inside its dollar-quoted bodies (a routine's body is code), from `offset` on.
void AddCodeValueSpans(std::string_view text, const SqlLexicon& lexicon, size_t offset,
                       std::vector<std::pair<size_t, size_t>>& spans) {
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& part) {
            if (!part.closed) {
                return;
            }
            if (part.kind == SqlPart::Literal || part.kind == SqlPart::DelimitedName) {
                spans.emplace_back(offset + part.from, offset + part.to);
            } else if (part.kind == SqlPart::DollarQuoted) {
                const std::string_view body = text.substr(part.from, part.to - part.from);
                // The length of the opening tag with both its dollar signs: $f$ab$f$ gives 3, and
                // the inner text is the 8 - 2 * 3 = 2 bytes after it. Without a second dollar sign
                // npos + 1 wraps to 0, which the next test refuses.
                const size_t tag = body.find('$', 1) + 1;
                if (tag > 0 && 2 * tag < body.size()) {
                    // The inner text is read from its own start, so the offset grows by the body's
                    // place and its tag to keep the spans in positions of the whole text.
                    AddCodeValueSpans(body.substr(tag, body.size() - 2 * tag), lexicon, offset + part.from + tag,
                                      spans);
                }
            }
        },
        lexicon);
}

// Whether position i lies in a held span; `next` walks the spans as i grows.
bool IsHeld(const std::vector<std::pair<size_t, size_t>>& spans, size_t& next, size_t i) {
    // Spans that end at or before i are passed for good, so calls sharing one `next` must come
    // with growing positions and the spans must be in order.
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
    // A text that already has a mark is returned as it is, so that marking twice adds no second
    // mark.
    if (text.find(kHeldLineBreakMark) != std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR LF pair gets no mark; only a CR or an LF on its own does.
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

std::string WithoutHeldLineBreakMarks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const bool marksBreak = i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n');
        if (text[i] != kHeldLineBreakMark || !marksBreak) {
            out += text[i];
        }
    }
    // The marks go only if marking the result again gives exactly the same text. A text where just
    // some of the lone breaks are marked, or which has a mark elsewhere, stays whole.
    return out.size() < text.size() && MarkHeldLineBreaks(out) == text ? out : std::string(text);
}

std::string MarkHeldCopies(std::string_view output, std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    const std::string marked = MarkHeldLineBreaks(text);
    // An empty text would be found at every position without the search moving on; a text that
    // marking leaves unchanged needs no replacing.
    if (text.empty() || marked == text) {
        return std::string(output);
    }
    std::string out;
    size_t from = 0;
    for (size_t at = output.find(text); at != std::string_view::npos; at = output.find(text, from)) {
        out.append(output.substr(from, at - from)).append(marked);
        // The search goes on after the copy in the output, so the marked text put in is not
        // searched again.
        from = at + text.size();
    }
    return out.append(output.substr(from));
}

StringList SplitSqlLines(std::string_view text, const SqlLexicon& lexicon) {
    const auto spans = HeldSpans(text, lexicon);
    StringList lines;
    // At most a line per break: the list of a long script is not moved as it grows.
    lines.reserve(CountLineBreaks(text) + 1);
    size_t next = 0;
    size_t start = 0;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool lineBreak = text[i] == '\r' || text[i] == '\n';
        // The mark is tested first, so it holds a break outside quoted parts too. The text before
        // the mark goes into the line, the mark is skipped, and `start` stays on the break so that
        // it is kept with what follows.
        if (lineBreak && IsMarked(text, i)) {
            line.append(text.substr(start, i - 1 - start));
            start = i;
        } else if (lineBreak && !IsHeld(spans, next, i)) {
            line.append(text.substr(start, i - start));
            lines.push_back(std::move(line));
            // A moved-from string has an unspecified value; clearing it makes the next line start
            // empty.
            line.clear();
            // CR LF is one break: without the step over the LF, an empty line would follow each
            // line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    // A text that ends with a line break gives no empty last line: "a" and "a" with a CR LF after
    // it both give one line.
    if (start < text.size() || !line.empty()) {
        line.append(text.substr(start));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string WithSqlLineEnds(std::string_view text, const SqlLexicon& lexicon, std::string_view lineEnd) {
    const auto spans = HeldSpans(text, lexicon);
    std::string out;
    size_t next = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool lineBreak = text[i] == '\r' || text[i] == '\n';
        // The same walk as in SplitSqlLines, with held breaks kept byte for byte; here a break at
        // the text's end is written as lineEnd too.
        if (lineBreak && IsMarked(text, i)) {
            out.append(text.substr(start, i - 1 - start));
            start = i;
        } else if (lineBreak && !IsHeld(spans, next, i)) {
            out.append(text.substr(start, i - start)).append(lineEnd);
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    return out.append(text.substr(std::min(start, text.size())));
}

StringList SplitSqlCodeLines(std::string_view text, const SqlLexicon& lexicon) {
    std::vector<std::pair<size_t, size_t>> spans;
    // Only an LF, alone or after a CR, ends a line here, so a text without one needs no spans; a
    // lone CR stays inside its line.
    if (text.find('\n') != std::string_view::npos) {
        AddCodeValueSpans(text, lexicon, 0, spans);
    }
    StringList lines;
    size_t next = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool crLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        // For a pair the CR's position is the one tested, and the line ends before it, so neither
        // byte gets into the line.
        if ((crLf || text[i] == '\n') && !IsHeld(spans, next, i)) {
            lines.emplace_back(text.substr(start, i - start));
            i += crLf ? 1 : 0;
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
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
        // Only a CR starts a new line here, and the indent goes right after it; the first line
        // gets none. Marks stay in the result, so a later split still sees which breaks are held.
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
