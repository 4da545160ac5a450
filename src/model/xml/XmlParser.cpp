#include "model/xml/XmlParser.h"

#include <vector>

#include "model/common/Text.h"
#include "model/xml/XmlEscape.h"

namespace zentaro {

namespace {

enum class TokenKind { Open, Close, EmptyElement, Text, CData, ProcessingInstruction };

// Views into the document: scanning allocates nothing.
struct Token {
    TokenKind kind;
    std::string_view name;  // tags
    std::string_view text;  // text (still escaped) and CDATA
};

bool IsBlank(char c) {
    return c == 9 || c == 10 || c == 13 || c == 32;
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsLetterOrDigit(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}

[[noreturn]] void AbnormallyTerminated() {
    throw EXmlParserError("Abnormally terminated");
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // False at the end of the text.
    bool Next(Token& token) {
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

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Current() const { return text_[pos_]; }

    void AdvanceRequired() {
        ++pos_;
        if (AtEnd()) {
            AbnormallyTerminated();
        }
    }

    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Current())) {
            ++pos_;
        }
    }

    void SkipBlanksRequired() {
        SkipBlanks();
        if (AtEnd()) {
            AbnormallyTerminated();
        }
    }

    // Leading blanks were skipped; trailing ones belong to the text. It must be followed by "<".
    void ReadText(Token& token) {
        const size_t end = text_.find('<', pos_);
        if (end == std::string_view::npos) {
            AbnormallyTerminated();
        }
        token = {TokenKind::Text, {}, text_.substr(pos_, end - pos_)};
        pos_ = end;
    }

    void ReadCData(Token& token) {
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
        token = {TokenKind::CData, {}, text_.substr(pos_, end - pos_)};
        pos_ = end + 3;
    }

    void ReadProcessingInstruction(Token& token) {
        const size_t end = text_.find("?>", pos_ + 1);
        if (end == std::string_view::npos) {
            AbnormallyTerminated();
        }
        token = {TokenKind::ProcessingInstruction, {}, {}};
        pos_ = end + 2;
    }

    void ReadTag(Token& token) {
        token = {TokenKind::Open, {}, {}};
        if (Current() == '/') {
            token.kind = TokenKind::Close;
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
            token.kind = TokenKind::EmptyElement;
            AdvanceRequired();
        }
        if (Current() != '>') {
            throw EXmlParserError("Missing >");
        }
        ++pos_;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

void BuildTree(std::string_view text, TXmlElement& root) {
    struct Open {
        const std::string* expectedName;
        TXmlElement* element;
    };
    static const std::string kNoName;
    // An explicit stack in place of recursion: nesting depth costs heap, not call stack.
    std::vector<Open> stack{{&kNoName, &root}};
    Scanner scanner(text);
    for (Token token; scanner.Next(token);) {
        TXmlElement& parent = *stack.back().element;
        switch (token.kind) {
            case TokenKind::Open: {
                if (static_cast<int>(stack.size()) > TXmlParser::kMaxDepth) {
                    throw EXmlDepthError(Format("Elements nested deeper than %d levels", TXmlParser::kMaxDepth),
                                         parent.Name());
                }
                TXmlElement& child =
                    parent.AddChild(std::make_unique<TXmlElement>(TXmlElement::kElement, std::string(token.name)));
                stack.push_back({&child.Name(), &child});
                break;
            }
            case TokenKind::Close:
                if (token.name != *stack.back().expectedName) {
                    throw EXmlParserError(Format("Invalid suffix, is %s, should be %s", std::string(token.name).c_str(),
                                                 stack.back().expectedName->c_str()));
                }
                stack.back().element->MarkClosed();
                stack.pop_back();
                if (stack.empty()) {
                    return;  // a nameless close tag at the top ends the document
                }
                break;
            case TokenKind::Text:
                parent.AddChild(
                    std::make_unique<TXmlElement>(TXmlElement::kText, std::string(), XmlUnescape(token.text)));
                break;
            case TokenKind::CData:
                parent.AddChild(
                    std::make_unique<TXmlElement>(TXmlElement::kCData, std::string(), std::string(token.text)));
                break;
            case TokenKind::EmptyElement:
            case TokenKind::ProcessingInstruction:
                break;
        }
    }
}

}  // namespace

TXmlParser::TXmlParser() : root_(std::make_unique<TXmlElement>()) {}

void TXmlParser::Parse() {
    root_ = std::make_unique<TXmlElement>();
    // A whole scan first, so a broken tag anywhere is reported before a mismatched close tag;
    // tokens are views, so the check costs no memory.
    Scanner check(text_);
    for (Token token; check.Next(token);) {
    }
    auto root = std::make_unique<TXmlElement>();
    BuildTree(text_, *root);
    root_ = std::move(root);
}

}  // namespace zentaro
