#include "model/xml/XmlStream.h"

#include <string>
#include <vector>

#include "model/xml/XmlEscape.h"

namespace zentaro {

bool TXmlStream::Next(XmlToken& token) {
    if (!scanner_.Next(token)) {
        return false;
    }
    if (token.kind == XmlTokenKind::Open) {
        ++depth_;
    } else if (token.kind == XmlTokenKind::Close) {
        --depth_;
    }
    return true;
}

bool TXmlStream::NextChild(std::string_view& name) {
    for (XmlToken token; Next(token);) {
        if (token.kind == XmlTokenKind::Open) {
            name = childName_ = token.name;
            return true;
        }
        if (token.kind == XmlTokenKind::Close) {
            return false;
        }
    }
    return false;
}

std::unique_ptr<TXmlElement> TXmlStream::ReadChild() {
    auto element = std::make_unique<TXmlElement>(TXmlElement::kElement, std::string(childName_));
    Build(*element);
    return element;
}

void TXmlStream::SkipChild() {
    SkipTo(depth_ - 1);
}

void TXmlStream::SkipTo(int depth) {
    for (XmlToken token; depth_ > depth && Next(token);) {
    }
}

std::string_view TXmlStream::ChildText() {
    const size_t start = scanner_.Position();
    SkipChild();
    return scanner_.Text().substr(start, scanner_.Position() - start);
}

std::unique_ptr<TXmlElement> TXmlStream::ReadDocument() {
    auto root = std::make_unique<TXmlElement>();
    Build(*root);
    return root;
}

void TXmlStream::Build(TXmlElement& element) {
    // An explicit stack in place of recursion: nesting depth costs heap, not call stack.
    std::vector<TXmlElement*> open{&element};
    for (XmlToken token; !open.empty() && Next(token);) {
        TXmlElement& parent = *open.back();
        switch (token.kind) {
            case XmlTokenKind::Open:
                open.push_back(
                    &parent.AddChild(std::make_unique<TXmlElement>(TXmlElement::kElement, std::string(token.name))));
                break;
            case XmlTokenKind::Close:
                parent.MarkClosed();
                open.pop_back();
                break;
            case XmlTokenKind::Text:
                parent.AddChild(
                    std::make_unique<TXmlElement>(TXmlElement::kText, std::string(), XmlUnescape(token.text)));
                break;
            case XmlTokenKind::CData:
                parent.AddChild(
                    std::make_unique<TXmlElement>(TXmlElement::kCData, std::string(), std::string(token.text)));
                break;
            case XmlTokenKind::EmptyElement:
            case XmlTokenKind::ProcessingInstruction:
                break;
        }
    }
}

}  // namespace zentaro
