#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zentaro {

enum class XmlTokenKind { Open, Close, EmptyElement, Text, CData, ProcessingInstruction };

// Views into the scanner's text: scanning allocates nothing. They stay valid until the next token
// is read.
struct XmlToken {
    XmlTokenKind kind;
    std::string_view name;  // tags
    std::string_view text;  // text (still escaped) and CDATA
};

// The tokens of the tag-text dialect, one at a time; EXmlParserError for a broken tag. The text is
// a whole one in memory or is read from a source in parts: then only the part from the token being
// read on is kept, and a token longer than a part grows the buffer to hold it.
class TXmlScanner {
public:
    // Fills the buffer with up to size bytes and answers how many; fewer than size only at the
    // end of the text, 0 there.
    using Source = std::function<size_t(char* buffer, size_t size)>;
    static constexpr size_t kChunkSize = size_t(1) << 20;

    explicit TXmlScanner(std::string_view text) : text_(text) {}
    TXmlScanner(Source source, size_t chunkSize);

    // False at the end of the text.
    bool Next(XmlToken& token);
    // At the content of the open element name: when that content is one text, one CDATA section or
    // nothing, and the element's plain close tag follows, all in the text at hand, reads past the
    // close tag and answers the content (a Text or CData token, or a Close token for none) as Next
    // would have given it. False, with nothing read, for any other content: Next reads it.
    bool NextSimpleContent(std::string_view name, XmlToken& content);
    // Offset in the whole text.
    size_t Position() const { return base_ + pos_; }

    // The text from Position on is kept until TakeRecorded(end) hands it out, up to that offset.
    void Record();
    std::string TakeRecorded(size_t end);

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Current() const { return text_[pos_]; }
    [[noreturn]] void EndOfText() const;
    void Refill();
    bool ReadPlainTag(XmlToken& token);
    void ReadToken(XmlToken& token);
    void AdvanceRequired();
    void SkipBlanks();
    void SkipBlanksRequired();
    void ReadText(XmlToken& token);
    void ReadCData(XmlToken& token);
    void ReadProcessingInstruction(XmlToken& token);
    void ReadTag(XmlToken& token);

    std::string_view text_;  // the whole text, or the part of it in buffer_
    size_t pos_ = 0;
    size_t base_ = 0;  // offset of text_ in the whole text
    Source source_;
    bool more_ = false;  // the source has more
    std::string buffer_;
    bool recording_ = false;
    size_t recordedTo_ = 0;
    std::string recorded_;
};

}  // namespace zentaro
