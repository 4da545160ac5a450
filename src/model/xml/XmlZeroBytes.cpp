#include "model/xml/XmlZeroBytes.h"

#include <algorithm>

#include "model/common/Text.h"

namespace zentaro {

namespace {

constexpr size_t kMaxNamedElements = 10;

}  // namespace

void XmlZeroBytes::Add(std::string_view element, size_t count) {
    if (count == 0) {
        return;
    }
    count_ += count;
    const auto it = std::find_if(byElement_.begin(), byElement_.end(),
                                 [element](const auto& entry) { return entry.first == element; });
    if (it != byElement_.end()) {
        it->second += count;
    } else {
        byElement_.emplace_back(element, count);
    }
}

std::string XmlZeroBytes::Note(const std::string& file) const {
    if (count_ == 0) {
        return {};
    }
    if (count_ == 1) {
        return Format("The file \"%s\" held a zero byte in the text of %s, which was left out.", file.c_str(),
                      byElement_.front().first.c_str());
    }
    std::string elements;
    for (size_t i = 0; i < byElement_.size() && i < kMaxNamedElements; ++i) {
        elements += Format("%s%s (%zu)", i == 0 ? "" : ", ", byElement_[i].first.c_str(), byElement_[i].second);
    }
    if (byElement_.size() > kMaxNamedElements) {
        elements += Format(" and %zu more elements", byElement_.size() - kMaxNamedElements);
    }
    return Format("The file \"%s\" held %zu zero bytes in texts, which were left out: %s.", file.c_str(), count_,
                  elements.c_str());
}

}  // namespace zentaro
