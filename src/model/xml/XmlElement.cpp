#include "model/xml/XmlElement.h"

#include "model/common/Text.h"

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
    for (const auto& child : children_) {
        if (child->kind_ == kElement && child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

const TXmlElement* TXmlElement::FirstText() const {
    for (const auto& child : children_) {
        if (IsTextKind(*child)) {
            return child.get();
        }
    }
    return nullptr;
}

std::string TXmlElement::AsText() const {
    size_t i = 0;
    while (i < children_.size() && !IsTextKind(*children_[i])) {
        ++i;
    }
    std::string text;
    for (; i < children_.size() && IsTextKind(*children_[i]); ++i) {
        text += children_[i]->text_;
    }
    return text;
}

int32_t TXmlElement::AsInteger() const {
    return FirstText() ? StrToInt(AsText()) : 0;
}

bool TXmlElement::AsBoolean() const {
    return FirstText() && StrToInt(AsText()) != 0;
}

TXmlElement& TXmlElement::AddChild(std::unique_ptr<TXmlElement> child) {
    children_.push_back(std::move(child));
    return *children_.back();
}

}  // namespace zentaro
