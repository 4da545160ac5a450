#pragma once

#include <memory>
#include <string_view>

#include "model/xml/XmlElement.h"
#include "model/xml/XmlScanner.h"

namespace zentaro {

// Reading of a text that CheckXmlText accepted, element by element, with no tree of the whole:
// the caller walks the elements it knows and has the others built as small trees or passed
// over. Once NextChild named a child, the caller reads it in one of three ways: NextChild over
// its children (until false), ReadChild or SkipChild.
class TXmlStream {
public:
    explicit TXmlStream(std::string_view text) : scanner_(text) {}

    // The next child element of the element being read (the document at first); texts between
    // elements are passed over. False after the element's close tag and at the end of the text.
    bool NextChild(std::string_view& name);
    // The named child as a tree of its own; the stream goes on after it.
    std::unique_ptr<TXmlElement> ReadChild();
    void SkipChild();
    // The named child's content and close tag, passed over here, for a stream of its own later.
    std::string_view ChildText();
    // The rest of the document under a nameless root, as TXmlParser builds it.
    std::unique_ptr<TXmlElement> ReadDocument();

    // Elements open here (0 in the document itself).
    int Depth() const { return depth_; }
    // Passes over the rest of every element open below depth: a reader that gave up inside an
    // element goes on after it.
    void SkipTo(int depth);

private:
    bool Next(XmlToken& token);
    // Adds what follows to element until its close tag or the end of the text.
    void Build(TXmlElement& element);

    TXmlScanner scanner_;
    std::string_view childName_;
    int depth_ = 0;
};

}  // namespace zentaro
