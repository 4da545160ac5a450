#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// One node of a parsed tag-text document: an element with children, or a text or CDATA leaf.
class TXmlElement {
public:
    enum Kind : uint8_t { kElement = 3, kText = 4, kCData = 5 };

    explicit TXmlElement(Kind kind = kElement, std::string name = {}, std::string text = {});
    ~TXmlElement();  // iterative, so a deep tree cannot overflow the stack
    TXmlElement(const TXmlElement&) = delete;
    TXmlElement& operator=(const TXmlElement&) = delete;

    Kind GetKind() const { return kind_; }
    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }  // of a text or CDATA node, already unescaped

    int ChildCount() const { return static_cast<int>(count_); }
    // nullptr outside 0 .. ChildCount() - 1.
    const TXmlElement* Child(int index) const;
    // First child whose name equals name exactly (case-sensitive); nullptr if none.
    const TXmlElement* ChildByName(std::string_view name) const;
    // First text or CDATA child; nullptr if none.
    const TXmlElement* FirstText() const;
    // Whether the parser met the element's close tag: a document may end with elements still
    // open, and a reader that writes its content back must not take a cut list for the whole.
    bool IsClosed() const { return closed_; }
    void MarkClosed() { closed_ = true; }

    // The field's value: the first text or CDATA child joined with the text and CDATA children
    // that directly follow it (a CDATA text holding "]]>" is written as several sections); ""
    // without one.
    std::string AsText() const;
    // The same value as a text list: split at the file's own line breaks (CR LF, CR or LF; a final
    // one adds no empty line), while a CR or LF written as a character reference stays in its line
    // (a CR LF so written, which no line holds, still ends one).
    std::vector<std::string> AsLines() const;
    // AsText as a decimal integer, 0 without a text; EConvertError when it is not an integer.
    int32_t AsInteger() const;
    // A text whose integer value is not 0; false without a text; EConvertError as AsInteger.
    bool AsBoolean() const;

    TXmlElement& AddChild(std::unique_ptr<TXmlElement> child);
    // A new last child of that kind and name, with no text and no children, on a node kept from
    // before Reuse when there is one.
    TXmlElement& NewChild(Kind kind, std::string_view name = {});
    // The text of a text or CDATA node, for the parser to fill.
    std::string& MutableText() { return text_; }
    // Of a text node whose references gave a CR or an LF: its text as the file holds it, which
    // AsLines splits.
    void KeepEscapedText(std::string_view escaped);
    // The element as new with that name, its child nodes and their memory kept for NewChild: a
    // reader of many small elements one after the other makes no new nodes.
    void Reuse(std::string_view name);
    void Clear();  // frees all children

private:
    Kind kind_;
    bool closed_ = false;
    bool escapedKept_ = false;
    uint32_t count_ = 0;  // children_ beyond it are nodes kept for NewChild
    std::string name_;
    std::string text_;
    std::string escaped_;  // when escapedKept_
    std::vector<std::unique_ptr<TXmlElement>> children_;
};

}  // namespace zentaro
