#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// A text span between a start and an end text (a string, a comment) drawn in its own colour.
struct HighlightSpan {
    std::string start;
    std::string end;            // empty: the span ends only at the end of its line
    bool endsAtLineEnd = true;  // false: it may run over several lines
    bool italic = false;
    uint32_t color = 0;  // 0x00BBGGRR
};

// The rules of one syntax highlighter: separators, keywords and spans. A keyword matches as a
// whole word: at the start of its line or after a separator, and up to the end of its line or
// a separator (characters 0 to 26 always separate). Keywords are drawn bold.
struct HighlighterDef {
    // The styles a scanner gives: plain text, a keyword, then one per span in table order.
    static constexpr uint8_t kDefaultStyle = 0;
    static constexpr uint8_t kKeywordStyle = 1;
    static constexpr uint8_t kFirstSpanStyle = 2;

    std::string name;
    std::string separators;
    std::vector<std::string> keywords;
    bool caseSensitive = false;
    std::vector<HighlightSpan> spans;

    bool IsSeparator(unsigned char c) const {
        return c <= 26 || separators.find(static_cast<char>(c)) != std::string::npos;
    }
    static uint8_t SpanStyle(int span) { return static_cast<uint8_t>(kFirstSpanStyle + span); }
    int StyleCount() const { return kFirstSpanStyle + static_cast<int>(spans.size()); }
};

// The SQL highlighter; strings and comments take the two colours of the settings.
HighlighterDef SqlHighlighter(uint32_t stringColor, uint32_t commentColor);
HighlighterDef JScriptHighlighter();
HighlighterDef VBScriptHighlighter();
// Template text: placeholders, quoted texts and conditions.
HighlighterDef TemplateHighlighter();

}  // namespace zentaro
