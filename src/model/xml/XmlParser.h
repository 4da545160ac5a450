#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "model/xml/XmlElement.h"
#include "model/xml/XmlZeroBytes.h"

namespace zentaro {

// Every parse failure; the caller abandons the document. Messages: "Abnormally terminated",
// "Missing >", "This element isn't CDATA", "Invalid suffix, is %s, should be %s",
// "Elements nested deeper than %d levels", a zero byte and a text too long to read (each naming
// where).
class EXmlParserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The depth refusal, with the element that was open where it happened, so that a reader can say
// what nests so deep.
class EXmlDepthError : public EXmlParserError {
public:
    EXmlDepthError(const std::string& message, std::string openElement)
        : EXmlParserError(message), openElement_(std::move(openElement)) {}
    const std::string& OpenElement() const { return openElement_; }

private:
    std::string openElement_;
};

// A zero byte in a tag or outside every element (a zero byte in an element's text is left out).
// The message names the element the tag stands in.
class EXmlZeroByte : public EXmlParserError {
public:
    EXmlZeroByte(const std::string& message, size_t offset) : EXmlParserError(message), offset_(offset) {}
    size_t Offset() const { return offset_; }

private:
    size_t offset_;
};

// Parser of the program's tag-text dialect: elements, text, CDATA; processing instructions and
// empty-element tags are dropped. It is not standard XML: an "&" that starts no known entity
// stays as it is, a document may end with elements still open, and "<!" must start CDATA. Texts
// come without their zero bytes.
class TXmlParser {
public:
    // Deeper documents are refused, so code that walks the tree recursively stays safe.
    static constexpr int kMaxDepth = 1000;

    TXmlParser();

    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& Text() const { return text_; }

    // Replaces Root by the tree of Text; EXmlParserError on failure (Root is then empty).
    void Parse();

    // Nameless element whose children are the document's top-level nodes.
    const TXmlElement& Root() const { return *root_; }
    // What the last Parse left out of the texts.
    const XmlZeroBytes& ZeroBytesLeftOut() const { return zeroBytes_; }

private:
    std::string text_;
    std::unique_ptr<TXmlElement> root_;
    XmlZeroBytes zeroBytes_;
};

}  // namespace zentaro
