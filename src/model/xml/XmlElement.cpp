#include "model/xml/XmlElement.h"

#include "model/common/Text.h"
#include "model/xml/XmlEscape.h"

namespace zentaro {

namespace {

bool IsTextKind(const TXmlElement& e) {
    return e.GetKind() == TXmlElement::kText || e.GetKind() == TXmlElement::kCData;
}

}  // namespace

TXmlElement::TXmlElement(Kind kind, std::string name, std::string text)
    : kind_(kind), name_(std::move(name)), text_(std::move(text)) {}

TXmlElement::~TXmlElement() {
    Clear();
}

void TXmlElement::Clear() {
    // Detach grandchildren onto a work list before each node dies, so no destructor recurses.
    std::vector<std::unique_ptr<TXmlElement>> pending = std::move(children_);
    children_.clear();
    count_ = 0;
    while (!pending.empty()) {
        std::unique_ptr<TXmlElement> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children_) {
            pending.push_back(std::move(child));
        }
        node->children_.clear();
    }
}

const TXmlElement* TXmlElement::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children_[static_cast<size_t>(index)].get() : nullptr;
}

const TXmlElement* TXmlElement::ChildByName(std::string_view name) const {
    for (uint32_t i = 0; i < count_; ++i) {
        if (children_[i]->kind_ == kElement && children_[i]->name_ == name) {
            return children_[i].get();
        }
    }
    return nullptr;
}

const TXmlElement* TXmlElement::FirstText() const {
    for (uint32_t i = 0; i < count_; ++i) {
        if (IsTextKind(*children_[i])) {
            return children_[i].get();
        }
    }
    return nullptr;
}

std::string TXmlElement::AsText() const {
    uint32_t i = 0;
    while (i < count_ && !IsTextKind(*children_[i])) {
        ++i;
    }
    // A value in one node, as fields hold it, is copied in the room it needs: appending it to an
    // empty text would take twice that for texts of 16 to 30 characters.
    if (i < count_ && (i + 1 == count_ || !IsTextKind(*children_[i + 1]))) {
        return std::string(children_[i]->text_);
    }
    std::string text;
    for (; i < count_ && IsTextKind(*children_[i]); ++i) {
        text += children_[i]->text_;
    }
    return text;
}

std::vector<std::string> TXmlElement::AsLines() const {
    uint32_t first = 0;
    while (first < count_ && !IsTextKind(*children_[first])) {
        ++first;
    }
    uint32_t end = first;
    bool escaped = false;
    for (; end < count_ && IsTextKind(*children_[end]); ++end) {
        escaped = escaped || children_[end]->escapedKept_;
    }
    if (!escaped) {
        return SplitLines(AsText());
    }
    // The other nodes escaped again: their line breaks are the file's own.
    std::string text;
    for (uint32_t i = first; i < end; ++i) {
        const TXmlElement& node = *children_[i];
        if (node.escapedKept_) {
            text += node.escaped_;
        } else {
            AppendXmlEscaped(text, node.text_);
        }
    }
    return XmlEscapedLines(text);
}

void TXmlElement::KeepEscapedText(std::string_view escaped) {
    escaped_.assign(escaped);
    escapedKept_ = true;
}

int32_t TXmlElement::AsInteger() const {
    uint32_t i = 0;
    while (i < count_ && !IsTextKind(*children_[i])) {
        ++i;
    }
    if (i == count_) {
        return 0;
    }
    // A value in one node, as fields hold it, is read where it stands.
    if (i + 1 == count_ || !IsTextKind(*children_[i + 1])) {
        return StrToInt(children_[i]->text_);
    }
    return StrToInt(AsText());
}

bool TXmlElement::AsBoolean() const {
    return AsInteger() != 0;
}

TXmlElement& TXmlElement::AddChild(std::unique_ptr<TXmlElement> child) {
    if (count_ < children_.size()) {
        children_.push_back(std::move(children_[count_]));  // the kept node stays kept
        children_[count_] = std::move(child);
    } else {
        children_.push_back(std::move(child));
    }
    return *children_[count_++];
}

TXmlElement& TXmlElement::NewChild(Kind kind, std::string_view name) {
    if (count_ == children_.size()) {
        children_.push_back(std::make_unique<TXmlElement>());
    }
    TXmlElement& child = *children_[count_++];
    child.Reuse(name);
    child.kind_ = kind;
    return child;
}

void TXmlElement::Reuse(std::string_view name) {
    // A kept text of unusual size is let go rather than held for every later element.
    constexpr size_t kKeptText = 64 * 1024;
    kind_ = kElement;
    closed_ = false;
    escapedKept_ = false;
    escaped_.clear();
    count_ = 0;
    name_.assign(name);
    if (text_.capacity() > kKeptText) {
        std::string().swap(text_);
    } else {
        text_.clear();
    }
}

}  // namespace zentaro
