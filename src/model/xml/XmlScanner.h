#pragma once

#include <cstddef>
#include <string_view>

namespace zentaro {

enum class XmlTokenKind { Open, Close, EmptyElement, Text, CData, ProcessingInstruction };

// Views into the document: scanning allocates nothing.
struct XmlToken {
    XmlTokenKind kind;
    std::string_view name;  // tags
    std::string_view text;  // text (still escaped) and CDATA
};

// The tokens of the tag-text dialect, one at a time; EXmlParserError for a broken tag.
class TXmlScanner {
public:
    explicit TXmlScanner(std::string_view text) : text_(text) {}

    // False at the end of the text.
    bool Next(XmlToken& token);
    std::string_view Text() const { return text_; }
    size_t Position() const { return pos_; }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Current() const { return text_[pos_]; }
    void AdvanceRequired();
    void SkipBlanks();
    void SkipBlanksRequired();
    void ReadText(XmlToken& token);
    void ReadCData(XmlToken& token);
    void ReadProcessingInstruction(XmlToken& token);
    void ReadTag(XmlToken& token);

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace zentaro
