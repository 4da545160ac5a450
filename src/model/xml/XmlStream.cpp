/*
 * Reads tag text as a stream of scanner tokens and checks nesting against a stack of open names
 * that starts with a nameless root. Next is the central step: it notes or refuses zero bytes, then
 * pushes or pops the stack. A child found by NextChild stays pending, and joins the stack only
 * when something reads into it. From there it is built as a tree, skipped, recorded, or taken by
 * the simple path, which falls back to token reading when the content is more than one text or
 * CDATA section.
 */
#include "model/xml/XmlStream.h"

#include <string>

#include "model/common/Text.h"
#include "model/xml/XmlBytes.h"
#include "model/xml/XmlEscape.h"
#include "model/xml/XmlParser.h"

namespace zentaro {

namespace {

// The text a text or CDATA token stands for: unescaped, without its zero bytes. Whether its
// references gave a CR or an LF.
bool AssignTokenText(std::string& text, const XmlToken& token) {
    // Stays false for CDATA, where a reference is plain text and is not resolved.
    bool breakReference = false;
    if (token.kind == XmlTokenKind::CData) {
        text.assign(token.text);
    } else {
        text.clear();
        breakReference = AppendXmlUnescaped(text, token.text);
    }
    if (token.zeroBytes > 0) {
        std::erase(text, '\0');
    }
    return breakReference;
}

// The token's text, escaped as it stands, without its zero bytes.
std::string EscapedTokenText(const XmlToken& token) {
    std::string escaped(token.text);
    std::erase(escaped, '\0');
    return escaped;
}

// The token's text as a new text or CDATA node of the element.
void AddText(TXmlElement& element, const XmlToken& token) {
    const bool cdata = token.kind == XmlTokenKind::CData;
    TXmlElement& node = element.NewChild(cdata ? TXmlElement::kCData : TXmlElement::kText);
    // Once unescaped, "a&#10;b" looks like a text with a raw line break, so the escaped form is
    // kept to tell them apart.
    if (AssignTokenText(node.MutableText(), token)) {
        node.KeepEscapedText(EscapedTokenText(token));
    }
}

}  // namespace

void TXmlStream::RefuseZeroByte(const EXmlZeroByte& error) const {
    // Must run inside a catch handler: the bare throw passes on the exception being handled. With
    // fewer than two entries only the root, or nothing, is open, so there is no element to name.
    if (openStarts_.size() < 2) {
        throw;
    }
    throw EXmlZeroByte(Format("The element %s holds a zero byte in a tag (at byte %zu), which no tag may hold",
                              ShownText(OpenName(), XmlZeroBytes::kShownNameBytes).c_str(), error.Offset()),
                       error.Offset());
}

void TXmlStream::NoteZeroBytes(const XmlToken& token) {
    // Past the document's end, or before it, no text is read: the file is damaged there.
    if (openStarts_.size() < 2) {
        // Relies on token.zeroBytes being above 0; otherwise find would give npos and the pointer
        // would be meaningless.
        const size_t offset = scanner_.OffsetOf(token.text.data() + token.text.find('\0'));
        throw EXmlZeroByte(Format("A zero byte at byte %zu", offset), offset);
    }
    zeroBytes_.Add(OpenName(), token.zeroBytes);
}

bool TXmlStream::Next(XmlToken& token, bool deferOpen) {
    // Must come before the scan: pendingName_ views the scanner's text, which the next token may
    // replace, and that token already belongs inside the child.
    OpenPendingChild();
    // ChildText cuts its recording here when this token proves to be the child's close tag.
    tokenStart_ = scanner_.Position();
    try {
        if (!scanner_.Next(token)) {
            return false;
        }
    } catch (const EXmlZeroByte& error) {
        RefuseZeroByte(error);
    }
    if (token.zeroBytes > 0) {
        NoteZeroBytes(token);
    }
    if (openStarts_.empty()) {
        return true;  // past the document's end nothing nests
    }
    if (token.kind == XmlTokenKind::Open) {
        // The root counts in the size, so the size equals the depth the new element would have: an
        // element at exactly kMaxDepth still passes.
        if (static_cast<int>(openStarts_.size()) > TXmlParser::kMaxDepth) {
            nestingFault_ = true;
            throw EXmlDepthError(Format("Elements nested deeper than %d levels", TXmlParser::kMaxDepth),
                                 std::string(OpenName()));
        }
        if (deferOpen) {
            childPending_ = true;
            pendingName_ = token.name;
        } else {
            openStarts_.push_back(openNames_.size());
            openNames_.append(token.name);
        }
    } else if (token.kind == XmlTokenKind::Close) {
        // The root's name is empty, so a nameless close tag matches it and leaves the stack empty.
        if (token.name != OpenName()) {
            nestingFault_ = true;
            throw EXmlParserError(Format("Invalid suffix, is %s, should be %s",
                                         ShownText(token.name, XmlZeroBytes::kShownNameBytes).c_str(),
                                         ShownText(OpenName(), XmlZeroBytes::kShownNameBytes).c_str()));
        }
        // With ROOT and ITEM open, the names are "ROOTITEM" and the starts 0, 0, 4; closing ITEM
        // cuts the names to 4 bytes and drops the last start.
        openNames_.resize(openStarts_.back());
        openStarts_.pop_back();
    }
    return true;
}

void TXmlStream::CloseChild() {
    // A pending child never joined the stack, so popping here would remove its parent instead.
    if (childPending_) {
        childPending_ = false;
    } else {
        openNames_.resize(openStarts_.back());
        openStarts_.pop_back();
    }
}

bool TXmlStream::NextChild(std::string_view& name) {
    for (XmlToken token; Next(token, true);) {
        if (token.kind == XmlTokenKind::Open) {
            name = token.name;
            return true;
        }
        // Texts, empty-element tags and processing instructions fall through to the next token, so
        // "<A/>" is not reported as a child.
        if (token.kind == XmlTokenKind::Close) {
            return false;
        }
    }
    return false;
}

std::unique_ptr<TXmlElement> TXmlStream::ReadChild() {
    OpenPendingChild();
    auto element = std::make_unique<TXmlElement>(TXmlElement::kElement, std::string(OpenName()));
    ReadChild(*element);
    return element;
}

void TXmlStream::ReadChild(TXmlElement& element) {
    OpenPendingChild();
    if (!BuildSimple(element)) {
        Build(element);
    }
}

bool TXmlStream::NextSimpleContent(XmlToken& content) {
    try {
        return scanner_.NextSimpleContent(ChildName(), content);
    } catch (const EXmlZeroByte& error) {
        // The child joins the stack first so that the error names it and not its parent.
        OpenPendingChild();
        RefuseZeroByte(error);
    }
}

bool TXmlStream::BuildSimple(TXmlElement& element) {
    XmlToken content;
    if (!NextSimpleContent(content)) {
        return false;
    }
    if (content.kind != XmlTokenKind::Close) {
        if (content.zeroBytes > 0) {
            NoteZeroBytes(content);
        }
        AddText(element, content);
    }
    // The close tag was consumed with the content, so no Close token will come to do these two
    // steps.
    element.MarkClosed();
    CloseChild();
    return true;
}

bool TXmlStream::ReadSimpleChild(std::string_view& text, bool& hasText) {
    XmlToken content;
    if (!NextSimpleContent(content)) {
        return false;
    }
    TakeSimpleContent(content, text, hasText);
    return true;
}

void TXmlStream::TakeSimpleChild(std::string_view name, const XmlToken& content, std::string_view& text,
                                 bool& hasText) {
    // Makes the child pending as if NextChild had named it, so that TakeSimpleContent can open it
    // for a note and CloseChild has something to close.
    childPending_ = true;
    pendingName_ = name;
    TakeSimpleContent(content, text, hasText);
}

void TXmlStream::TakeSimpleContent(const XmlToken& content, std::string_view& text, bool& hasText) {
    hasText = content.kind != XmlTokenKind::Close;
    text = {};
    // Cleared for each child, or SimpleChildEscaped would still answer for an earlier one.
    simpleEscaped_.clear();
    if (hasText) {
        if (content.zeroBytes > 0) {
            // Puts the child's name on the stack for the note; CloseChild then pops it instead of
            // clearing the pending flag.
            OpenPendingChild();
            NoteZeroBytes(content);
        }
        // Most texts stand in the file as they are read.
        if (content.zeroBytes == 0 && (content.kind == XmlTokenKind::CData || !HoldsReference(content.text))) {
            text = content.text;
        } else {
            if (AssignTokenText(simpleText_, content)) {
                simpleEscaped_ = EscapedTokenText(content);
            }
            text = simpleText_;
        }
    }
    CloseChild();
}

void TXmlStream::SkipChild() {
    // Depth counts a pending child too, so the target is the parent's depth whether or not the
    // child has been opened.
    SkipTo(Depth() - 1);
}

void TXmlStream::SkipTo(int depth) {
    for (XmlToken token; Depth() > depth && Next(token);) {
    }
}

void TXmlStream::SkipToEnd() {
    for (XmlToken token; Next(token);) {
    }
}

std::string TXmlStream::ChildText() {
    scanner_.Record();
    const int depth = Depth();
    // If the depth fell, the last token was the child's close tag and the content ends where that
    // tag starts; if the text ran out first, everything up to the scanner's position is content.
    SkipTo(depth - 1);
    return scanner_.TakeRecorded(Depth() < depth ? tokenStart_ : scanner_.Position());
}

std::unique_ptr<TXmlElement> TXmlStream::ReadDocument() {
    auto root = std::make_unique<TXmlElement>();
    Build(*root);
    return root;
}

void TXmlStream::Build(TXmlElement& element) {
    // An explicit stack in place of recursion: nesting depth costs heap, not call stack.
    std::vector<TXmlElement*>& open = building_;
    // The vector is a member so its capacity serves the next tree; assign also drops entries left
    // by a Build that threw.
    open.assign(1, &element);
    for (XmlToken token; !open.empty() && Next(token);) {
        TXmlElement& parent = *open.back();
        switch (token.kind) {
            case XmlTokenKind::Open:
                open.push_back(&parent.NewChild(TXmlElement::kElement, token.name));
                break;
            case XmlTokenKind::Close:
                // The element's own close tag empties the stack and ends the loop. If the text
                // ends first, the elements still open are not marked closed.
                parent.MarkClosed();
                open.pop_back();
                break;
            case XmlTokenKind::Text:
            case XmlTokenKind::CData:
                AddText(parent, token);
                break;
            case XmlTokenKind::EmptyElement:
            case XmlTokenKind::ProcessingInstruction:
                break;
        }
    }
}

void TXmlStream::Check() {
    try {
        SkipToEnd();
    } catch (const EXmlParserError&) {
        if (nestingFault_) {
            // A broken tag further on is reported first; tokens are views, so this costs no memory.
            for (XmlToken token; scanner_.Next(token);) {
            }
        }
        throw;
    }
}

void CheckXmlText(std::string_view text) {
    TXmlStream(text).Check();
}

void CheckXmlText(TXmlScanner::Source source, size_t chunkSize) {
    TXmlStream(std::move(source), chunkSize).Check();
}

}  // namespace zentaro
