#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "model/common/HotInline.h"
#include "model/xml/XmlPlainTags.h"
#include "model/xml/XmlSimpleElement.h"
#include "model/xml/XmlToken.h"

namespace zentaro {

// The tokens of the tag-text dialect, one at a time; EXmlParserError for a broken tag, and
// EXmlZeroByte for a zero byte in markup (a tag, a processing instruction). A text or a CDATA
// section may hold zero bytes, which the token counts: earlier writers kept them there, and the
// readers leave them out. The text is a whole one in memory or is read from a source in parts:
// then only the part from the token being read on is kept, and a token longer than a part grows
// the buffer to hold it, up to maxToken bytes: a longer one is refused, as is an element recorded
// (ChildText) of more than kMaxRecordedBytes, so that no file makes the reader hold more than that
// in memory.
class TXmlScanner {
public:
    // Fills the buffer with up to size bytes and answers how many; fewer than size only at the
    // end of the text, 0 there.
    using Source = std::function<size_t(char* buffer, size_t size)>;
    static constexpr size_t kChunkSize = size_t(1) << 20;
    // No field of a model holds a text near this (a binary model file keeps 10,000 bytes of one).
    static constexpr size_t kMaxTokenBytes = size_t(256) << 20;
    static constexpr size_t kMaxRecordedBytes = size_t(1) << 30;

    explicit TXmlScanner(std::string_view text);
    TXmlScanner(Source source, size_t chunkSize, size_t maxToken = kMaxTokenBytes);

    // False at the end of the text.
    bool Next(XmlToken& token);
    // At the content of the open element name: when that content is one text, one CDATA section or
    // nothing, and the element's plain close tag follows, all in the text at hand, reads past the
    // close tag and answers the content (a Text or CData token, or a Close token for none) as Next
    // would have given it. False, with nothing read, for any other content: Next reads it.
    bool NextSimpleContent(std::string_view name, XmlToken& content);
    // The same for a whole element: when the text at hand goes on with the plain open tag of name
    // ("<name>") and that content and close tag, reads past it and answers the content. False,
    // with nothing read, for anything else; never an error.
    ZENTARO_HOT_INLINE bool NextSimpleElement(std::string_view name, XmlToken& content);
    // NextSimpleElement for one element after the other, as long as run.Next() names the tags of
    // the one expected (nullptr: none) and it stands there holding a text without references, one
    // CDATA section or nothing, and no zero byte: run.Take(content) for each. Stops with nothing
    // read at anything else, which the caller reads its own way.
    template <class Run>
    ZENTARO_HOT_INLINE void ReadPlainRun(Run& run);
    // Offset in the whole text.
    size_t Position() const { return base_ + pos_; }
    // Offset in the whole text of a byte of the last token.
    size_t OffsetOf(const char* tokenByte) const { return base_ + static_cast<size_t>(tokenByte - text_.data()); }

    // The text from Position on is kept until TakeRecorded(end) hands it out, up to that offset.
    void Record();
    std::string TakeRecorded(size_t end);

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Current() const { return text_[pos_]; }
    [[noreturn]] void EndOfText() const;
    [[noreturn]] void ZeroByte() const;
    // A tag broken off where it stands: by the zero byte when one stands in it.
    [[noreturn]] void BrokenTag(const char* message) const;
    // Notes the first zero byte among the size bytes at offset in the buffer.
    void FindZero(size_t offset, size_t size);
    // The zero bytes of the token just read: counted in a text or a CDATA section, refused
    // elsewhere; the next zero byte after it is noted.
    void TakeZeroBytes(XmlToken& token);
    // NextSimpleElement's end when the element read holds a zero byte: false for one in a tag.
    bool TakeSimpleZeroBytes(size_t pos, XmlToken& content);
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
    size_t base_ = 0;                         // offset of text_ in the whole text
    size_t zeroAt_ = std::string_view::npos;  // the next zero byte from the token being read on
    size_t maxToken_ = kMaxTokenBytes;
    Source source_;
    bool more_ = false;  // the source has more
    std::string buffer_;
    bool recording_ = false;
    size_t recordedTo_ = 0;
    std::string recorded_;
};

inline bool TXmlScanner::NextSimpleElement(std::string_view name, XmlToken& content) {
    const char* const end = text_.data() + text_.size();
    const char* p = xmlsimple::SkipBlanksFrom(text_.data() + pos_, end);
    const size_t length = name.size() + 2;
    if (static_cast<size_t>(end - p) < length || p[0] != '<' || p[length - 1] != '>' ||
        !xmlbytes::Same(p + 1, name.data(), name.size())) {
        return false;
    }
    const char* const after = xmlsimple::SimpleContent(p + length, end, name, content);
    if (after == nullptr) {
        return false;
    }
    const size_t pos = static_cast<size_t>(after - text_.data());
    if (zeroAt_ < base_ + pos) {
        return TakeSimpleZeroBytes(pos, content);
    }
    pos_ = pos;
    return true;
}

template <class Run>
inline void TXmlScanner::ReadPlainRun(Run& run) {
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    for (const XmlPlainTags* tags; (tags = run.Next()) != nullptr;) {
        const char* p = xmlsimple::SkipBlanksFrom(begin + pos_, end);
        const std::string_view open = tags->open;
        if (static_cast<size_t>(end - p) < open.size() || !xmlbytes::Same(p, open.data(), open.size())) {
            return;
        }
        XmlToken content;
        p = xmlsimple::SimpleContentEnd(p + open.size(), end, tags->Name(), content);
        const std::string_view close = tags->close;
        if (p == nullptr || static_cast<size_t>(end - p) < close.size() ||
            !xmlbytes::Same(p, close.data(), close.size())) {
            return;
        }
        const size_t pos = static_cast<size_t>(p - begin) + close.size();
        if (zeroAt_ < base_ + pos ||
            (content.kind == XmlTokenKind::Text && xmlbytes::Find(content.text.data(), p, '&') != p)) {
            return;
        }
        pos_ = pos;
        run.Take(content);
    }
}

}  // namespace zentaro
