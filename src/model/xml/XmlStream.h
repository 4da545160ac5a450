#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/HotInline.h"
#include "model/xml/XmlBytes.h"
#include "model/xml/XmlElement.h"
#include "model/xml/XmlParser.h"
#include "model/xml/XmlScanner.h"
#include "model/xml/XmlZeroBytes.h"

namespace zentaro {

// Reading of tag text element by element, with no tree of the whole: the caller walks the
// elements it knows and has the others built as small trees or passed over. Once NextChild named
// a child, the caller reads it in one of three ways: NextChild over its children (until false),
// ReadChild or SkipChild. Every token read is checked as TXmlParser checks it (EXmlParserError
// or EXmlDepthError at the first fault met); which fault the whole text reports is
// CheckXmlText's answer, since a broken tag further on wins over a nesting fault. A zero byte in
// the text of an element is left out (and noted); one in a tag or outside every element refuses
// the text (EXmlZeroByte).
class TXmlStream {
public:
    explicit TXmlStream(std::string_view text) : scanner_(text) {}
    // The text read from source in parts (see TXmlScanner).
    TXmlStream(TXmlScanner::Source source, size_t chunkSize, size_t maxToken = TXmlScanner::kMaxTokenBytes)
        : scanner_(std::move(source), chunkSize, maxToken) {}

    // The next child element of the element being read (the document at first); texts between
    // elements are passed over. False after the element's close tag and at the end of the text.
    // name stays valid until the stream reads on.
    bool NextChild(std::string_view& name);
    // The named child as a tree of its own; the stream goes on after it.
    std::unique_ptr<TXmlElement> ReadChild();
    // The same into an element the caller made (with the child's name), which may be one it
    // reuses: no node on the heap.
    void ReadChild(TXmlElement& element);
    // The named child when it holds one text, one CDATA section or nothing, as a field does:
    // reads past its close tag and gives its text as TXmlElement::AsText would (unescaped,
    // without zero bytes), valid until the stream reads on, and whether it has one. The child's
    // name from NextChild stays valid too. False, with nothing read, for any other content.
    bool ReadSimpleChild(std::string_view& text, bool& hasText);
    // The next child when it is named name, its tags are plain ("<name>", "</name>") and it
    // holds one text, one CDATA section or nothing: read whole as ReadSimpleChild reads it, with
    // no call of NextChild. False, with nothing read, for anything else. A child NextChild named
    // is the element read in, as for NextChild.
    ZENTARO_HOT_INLINE bool ReadSimpleChild(std::string_view name, std::string_view& text, bool& hasText) {
        OpenPendingChild();
        // Only inside an element, where opening the child would not pass the depth limit.
        if (openStarts_.size() < 2 || openStarts_.size() > static_cast<size_t>(TXmlParser::kMaxDepth)) {
            return false;
        }
        XmlToken content;
        if (!scanner_.NextSimpleElement(name, content)) {
            return false;
        }
        // Most contents stand in the file as they are read.
        if (content.zeroBytes > 0 || (content.kind == XmlTokenKind::Text && HoldsReference(content.text))) {
            TakeSimpleChild(name, content, text, hasText);
        } else {
            hasText = content.kind != XmlTokenKind::Close;
            text = content.text;
            simpleEscaped_.clear();
        }
        return true;
    }
    // The children standing next read as the scanner's ReadPlainRun reads them, inside an element
    // (a child NextChild named is the element read in); run.Take gets each one's content as
    // ReadSimpleChild gives it.
    template <class Run>
    ZENTARO_HOT_INLINE void ReadPlainRun(Run& run) {
        OpenPendingChild();
        if (openStarts_.size() >= 2 && openStarts_.size() <= static_cast<size_t>(TXmlParser::kMaxDepth)) {
            scanner_.ReadPlainRun(run);
        }
    }
    // The last simple child's text as the file holds it (escaped) when its references gave a CR or
    // an LF, which a text list keeps in its line (XmlEscapedLines); empty else.
    std::string_view SimpleChildEscaped() const { return simpleEscaped_; }
    void SkipChild();
    // The named child's content (without its close tag), passed over here, for a stream of its
    // own later.
    std::string ChildText();
    // The rest of the document under a nameless root, as TXmlParser builds it.
    std::unique_ptr<TXmlElement> ReadDocument();
    // Passes over the rest of the text; after the document's end (a nameless close tag at the
    // top) only the tags themselves are checked.
    void SkipToEnd();

    // Elements open here (0 in the document itself).
    int Depth() const { return static_cast<int>(openStarts_.size()) - (childPending_ ? 0 : 1); }
    // Passes over the rest of every element open below depth: a reader that gave up inside an
    // element goes on after it.
    void SkipTo(int depth);

    // What was left out of the texts read so far (ChildText's content too).
    const XmlZeroBytes& ZeroBytesLeftOut() const { return zeroBytes_; }

private:
    // CheckXmlText on the text this stream reads, from its start.
    void Check();
    friend void CheckXmlText(std::string_view text);
    friend void CheckXmlText(TXmlScanner::Source source, size_t chunkSize);

    // An open tag met with deferOpen names a child that has not joined the open elements yet.
    bool Next(XmlToken& token, bool deferOpen = false);
    // The child NextChild named joins the open elements once it is read into: a simple child is
    // read without ever joining them.
    void OpenPendingChild() {
        if (childPending_) {
            childPending_ = false;
            openStarts_.push_back(openNames_.size());
            openNames_.append(pendingName_);
        }
    }
    // Past the close tag of the child being read.
    void CloseChild();
    // The scanner's refusal again, naming the element the tag stands in.
    [[noreturn]] void RefuseZeroByte(const EXmlZeroByte& error) const;
    // The zero bytes of a text token: noted for the open element, refused outside every element.
    void NoteZeroBytes(const XmlToken& token);
    // Adds what follows to element until its close tag or the end of the text.
    void Build(TXmlElement& element);
    // The content of a child that holds one text or CDATA section or nothing; false when it holds
    // more, with nothing read.
    bool NextSimpleContent(XmlToken& content);
    static bool HoldsReference(std::string_view text) {
        const char* const end = text.data() + text.size();
        return xmlbytes::Find(text.data(), end, '&') != end;
    }
    // ReadSimpleChild's answer from the content read.
    void TakeSimpleContent(const XmlToken& content, std::string_view& text, bool& hasText);
    // The same for the child named name, read whole.
    void TakeSimpleChild(std::string_view name, const XmlToken& content, std::string_view& text, bool& hasText);
    // Build for a child that holds one text or CDATA section or nothing, as most do; false when
    // it holds more, with nothing read.
    bool BuildSimple(TXmlElement& element);
    std::string_view OpenName() const { return std::string_view(openNames_).substr(openStarts_.back()); }
    std::string_view ChildName() const { return childPending_ ? pendingName_ : OpenName(); }

    TXmlScanner scanner_;
    // Names of the open elements one after the other (copies: the scanner's text moves on), and
    // where each starts: the document's nameless root first; none after its end.
    std::string openNames_;
    std::vector<size_t> openStarts_{0};
    // The child NextChild named, not yet among them: a view into the scanner's text, which stays
    // valid until the scanner reads a token.
    bool childPending_ = false;
    std::string_view pendingName_;
    std::vector<TXmlElement*> building_;  // Build's open elements
    size_t tokenStart_ = 0;
    bool nestingFault_ = false;
    XmlZeroBytes zeroBytes_;
    std::string simpleText_;  // ReadSimpleChild's text when it differs from the token's
    std::string simpleEscaped_;
};

// The whole text scanned and its nesting checked, building nothing: the errors TXmlParser::Parse
// gives, in its order (a broken tag anywhere before a mismatched close tag or a nesting too
// deep).
void CheckXmlText(std::string_view text);
// The same for a text read from source in parts.
void CheckXmlText(TXmlScanner::Source source, size_t chunkSize = TXmlScanner::kChunkSize);

}  // namespace zentaro
