#include "model/xml/XmlScanner.h"

#include "model/xml/XmlParser.h"

namespace zentaro {

namespace {

struct CharClasses {
    bool blank[256];
    bool nameChar[256];  // letters and digits
};

constexpr CharClasses kClasses = [] {
    CharClasses classes{};
    for (int c = 0; c < 256; ++c) {
        classes.blank[c] = c == 9 || c == 10 || c == 13 || c == 32;
        classes.nameChar[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    }
    return classes;
}();

bool IsBlank(char c) {
    return kClasses.blank[static_cast<unsigned char>(c)];
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsLetterOrDigit(char c) {
    return kClasses.nameChar[static_cast<unsigned char>(c)];
}

[[noreturn]] void AbnormallyTerminated() {
    throw EXmlParserError("Abnormally terminated");
}

}  // namespace

bool TXmlScanner::Next(XmlToken& token) {
    SkipBlanks();
    if (AtEnd()) {
        return false;
    }
    if (Current() != '<') {
        ReadText(token);
        return true;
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
    return true;
}

void TXmlScanner::AdvanceRequired() {
    ++pos_;
    if (AtEnd()) {
        AbnormallyTerminated();
    }
}

void TXmlScanner::SkipBlanks() {
    while (!AtEnd() && IsBlank(Current())) {
        ++pos_;
    }
}

void TXmlScanner::SkipBlanksRequired() {
    SkipBlanks();
    if (AtEnd()) {
        AbnormallyTerminated();
    }
}

// Leading blanks were skipped; trailing ones belong to the text. It must be followed by "<".
void TXmlScanner::ReadText(XmlToken& token) {
    const size_t end = text_.find('<', pos_);
    if (end == std::string_view::npos) {
        AbnormallyTerminated();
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
            AbnormallyTerminated();
        }
        throw EXmlParserError("This element isn't CDATA");
    }
    pos_ += kOpening.size();
    const size_t end = text_.find("]]>", pos_);
    if (end == std::string_view::npos) {
        AbnormallyTerminated();
    }
    token = {XmlTokenKind::CData, {}, text_.substr(pos_, end - pos_)};
    pos_ = end + 3;
}

void TXmlScanner::ReadProcessingInstruction(XmlToken& token) {
    const size_t end = text_.find("?>", pos_ + 1);
    if (end == std::string_view::npos) {
        AbnormallyTerminated();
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
    // character starts the next token.
    if (!IsLetter(Current())) {
        return;
    }
    const size_t start = pos_;
    while (!AtEnd() && IsLetterOrDigit(Current())) {
        ++pos_;
    }
    token.name = text_.substr(start, pos_ - start);
    SkipBlanksRequired();
    if (Current() == '/') {
        token.kind = XmlTokenKind::EmptyElement;
        AdvanceRequired();
    }
    if (Current() != '>') {
        throw EXmlParserError("Missing >");
    }
    ++pos_;
}

}  // namespace zentaro
