#include "model/xml/XmlScanner.h"

#include <algorithm>
#include <cstring>

#include "model/common/Ascii.h"
#include "model/common/Text.h"
#include "model/xml/XmlBytes.h"
#include "model/xml/XmlParser.h"
#include "model/xml/XmlSimpleElement.h"

namespace zentaro {

namespace {

using xmlsimple::IsBlank;
using xmlsimple::IsLetterOrDigit;
using xmlsimple::SimpleContent;
using xmlsimple::SkipBlanksFrom;

// A token that runs past the part in the buffer: it is read again once more text is in.
struct MoreText {};

}  // namespace

TXmlScanner::TXmlScanner(std::string_view text) : text_(text) {
    FindZero(0, text.size());
}

TXmlScanner::TXmlScanner(Source source, size_t chunkSize, size_t maxToken)
    : maxToken_(maxToken),
      source_(std::move(source)),
      more_(true),
      buffer_(std::max<size_t>(std::min(chunkSize, maxToken), 1), '\0') {}

void TXmlScanner::FindZero(size_t offset, size_t size) {
    if (zeroAt_ == std::string_view::npos && size > 0) {
        if (const void* zero = std::memchr(text_.data() + offset, 0, size)) {
            zeroAt_ = base_ + static_cast<size_t>(static_cast<const char*>(zero) - text_.data());
        }
    }
}

void TXmlScanner::ZeroByte() const {
    throw EXmlZeroByte(Format("A zero byte at byte %zu", zeroAt_), zeroAt_);
}

void TXmlScanner::BrokenTag(const char* message) const {
    // A zero byte in the rest of the markup (a comment, an attribute, a CDATA opener) is what the
    // text reports: it names where the damage is.
    const size_t close = text_.find('>', pos_);
    // Read in parts, the text still to come decides which comes first.
    if (close == std::string_view::npos && zeroAt_ == std::string_view::npos && more_) {
        throw MoreText();
    }
    if (zeroAt_ <= Position() ||
        (zeroAt_ != std::string_view::npos && (close == std::string_view::npos || zeroAt_ < base_ + close))) {
        ZeroByte();
    }
    throw EXmlParserError(message);
}

void TXmlScanner::TakeZeroBytes(XmlToken& token) {
    if (token.kind != XmlTokenKind::Text && token.kind != XmlTokenKind::CData) {
        ZeroByte();
    }
    // Only the text's content lies between the token's fixed marks.
    token.zeroBytes = static_cast<size_t>(std::count(token.text.begin(), token.text.end(), '\0'));
    zeroAt_ = std::string_view::npos;
    FindZero(pos_, text_.size() - pos_);
}

bool TXmlScanner::Next(XmlToken& token) {
    for (;;) {
        SkipBlanks();
        if (!AtEnd()) {
            if (ReadPlainTag(token)) {
                return true;
            }
            const size_t start = pos_;
            try {
                ReadToken(token);
                if (zeroAt_ < Position()) {
                    TakeZeroBytes(token);
                }
                return true;
            } catch (const MoreText&) {
                pos_ = start;
            }
        } else if (!more_) {
            return false;
        }
        Refill();
    }
}

// Keeps the text from the current position on and reads more behind it.
void TXmlScanner::Refill() {
    if (recording_) {
        recorded_.append(text_.substr(recordedTo_ - base_, Position() - recordedTo_));
        recordedTo_ = Position();
    }
    const size_t keep = text_.size() - pos_;
    if (keep > 0) {
        std::memmove(buffer_.data(), text_.data() + pos_, keep);
    }
    base_ += pos_;
    pos_ = 0;
    if (keep == buffer_.size()) {
        if (keep >= maxToken_) {
            throw EXmlParserError(Format("A text of more than %zu MB at byte %zu: no file the program reads holds one",
                                         maxToken_ >> 20, base_));
        }
        buffer_.resize(std::min(buffer_.size() * 2, maxToken_));
    }
    if (recording_ && recorded_.size() + keep > kMaxRecordedBytes) {
        throw EXmlParserError(Format("An element of more than %zu MB at byte %zu: no file the program reads holds one",
                                     kMaxRecordedBytes >> 20, recordedTo_ - recorded_.size()));
    }
    const size_t got = source_(buffer_.data() + keep, buffer_.size() - keep);
    more_ = got > 0;
    text_ = std::string_view(buffer_.data(), keep + got);
    FindZero(keep, got);
}

void TXmlScanner::Record() {
    recording_ = true;
    recordedTo_ = Position();
    recorded_.clear();
}

std::string TXmlScanner::TakeRecorded(size_t end) {
    if (end >= recordedTo_) {
        recorded_.append(text_.substr(recordedTo_ - base_, end - recordedTo_));
    } else {
        recorded_.resize(recorded_.size() - (recordedTo_ - end));
    }
    recording_ = false;
    return std::move(recorded_);
}

void TXmlScanner::EndOfText() const {
    if (more_) {
        throw MoreText();
    }
    throw EXmlParserError("Abnormally terminated");
}

// "<NAME>" and "</NAME>", most of a file, without the steps for blanks and other forms; false
// leaves the position to ReadToken.
bool TXmlScanner::ReadPlainTag(XmlToken& token) {
    const char* const end = text_.data() + text_.size();
    const char* p = text_.data() + pos_;
    if (*p != '<' || ++p == end) {
        return false;
    }
    XmlTokenKind kind = XmlTokenKind::Open;
    if (*p == '/') {
        kind = XmlTokenKind::Close;
        ++p;
    }
    if (p == end || !IsAsciiLetter(*p)) {
        return false;
    }
    const char* const name = p;
    while (++p != end && IsLetterOrDigit(*p)) {
    }
    if (p == end || *p != '>') {
        return false;
    }
    token = {kind, std::string_view(name, static_cast<size_t>(p - name)), {}};
    pos_ = static_cast<size_t>(p + 1 - text_.data());
    return true;
}

bool TXmlScanner::NextSimpleContent(std::string_view name, XmlToken& content) {
    const char* const after = SimpleContent(text_.data() + pos_, text_.data() + text_.size(), name, content);
    if (after == nullptr) {
        return false;
    }
    pos_ = static_cast<size_t>(after - text_.data());
    if (zeroAt_ < Position()) {
        TakeZeroBytes(content);
    }
    return true;
}

bool TXmlScanner::TakeSimpleZeroBytes(size_t pos, XmlToken& content) {
    // One in a tag is left to Next, which refuses it.
    if (content.kind == XmlTokenKind::Close) {
        return false;
    }
    pos_ = pos;
    TakeZeroBytes(content);
    return true;
}

void TXmlScanner::ReadToken(XmlToken& token) {
    if (Current() != '<') {
        ReadText(token);
        return;
    }
    AdvanceRequired();
    SkipBlanksRequired();
    if (Current() == '!') {
        ReadCData(token);
    } else if (Current() == '?') {
        ReadProcessingInstruction(token);
    } else {
        ReadTag(token);
    }
}

void TXmlScanner::AdvanceRequired() {
    ++pos_;
    if (AtEnd()) {
        EndOfText();
    }
}

void TXmlScanner::SkipBlanks() {
    size_t pos = pos_;
    while (pos < text_.size() && IsBlank(text_[pos])) {
        ++pos;
    }
    pos_ = pos;
}

void TXmlScanner::SkipBlanksRequired() {
    SkipBlanks();
    if (AtEnd()) {
        EndOfText();
    }
}

// Leading blanks were skipped; trailing ones belong to the text. It must be followed by "<".
void TXmlScanner::ReadText(XmlToken& token) {
    const size_t end = text_.find('<', pos_);
    if (end == std::string_view::npos) {
        EndOfText();
    }
    token = {XmlTokenKind::Text, {}, text_.substr(pos_, end - pos_)};
    pos_ = end;
}

void TXmlScanner::ReadCData(XmlToken& token) {
    static constexpr std::string_view kOpening = "[CDATA[";
    ++pos_;
    const std::string_view next = text_.substr(pos_, kOpening.size());
    if (next != kOpening) {
        if (next.size() < kOpening.size() && kOpening.starts_with(next)) {
            EndOfText();
        }
        BrokenTag("This element isn't CDATA");
    }
    pos_ += kOpening.size();
    const size_t end = text_.find("]]>", pos_);
    if (end == std::string_view::npos) {
        EndOfText();
    }
    token = {XmlTokenKind::CData, {}, text_.substr(pos_, end - pos_)};
    pos_ = end + 3;
}

void TXmlScanner::ReadProcessingInstruction(XmlToken& token) {
    const size_t end = text_.find("?>", pos_ + 1);
    if (end == std::string_view::npos) {
        EndOfText();
    }
    token = {XmlTokenKind::ProcessingInstruction, {}, {}};
    pos_ = end + 2;
}

void TXmlScanner::ReadTag(XmlToken& token) {
    token = {XmlTokenKind::Open, {}, {}};
    if (Current() == '/') {
        token.kind = XmlTokenKind::Close;
        AdvanceRequired();
    }
    SkipBlanksRequired();
    // A tag whose name does not start with a letter ends here with an empty name; this
    // character starts the next token, unless it is a zero byte, which no tag holds.
    if (!IsAsciiLetter(Current())) {
        if (zeroAt_ == Position()) {
            ZeroByte();
        }
        return;
    }
    const size_t start = pos_;
    size_t pos = pos_ + 1;
    while (pos < text_.size() && IsLetterOrDigit(text_[pos])) {
        ++pos;
    }
    pos_ = pos;
    token.name = text_.substr(start, pos - start);
    if (pos < text_.size() && text_[pos] == '>') {
        ++pos_;
        return;
    }
    SkipBlanksRequired();
    if (Current() == '/') {
        token.kind = XmlTokenKind::EmptyElement;
        AdvanceRequired();
    }
    if (Current() != '>') {
        BrokenTag("Missing >");
    }
    ++pos_;
}

}  // namespace zentaro
