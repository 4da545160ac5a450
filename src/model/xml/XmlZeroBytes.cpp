/*
 * Tallies zero bytes per element and turns the tally into one report line. A vector keeps the
 * elements in the order first met, while a map from the shown name to the vector index finds
 * repeats.
 */
#include "model/xml/XmlZeroBytes.h"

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
    std::string shown = ShownText(element, kShownNameBytes);
    if (const auto it = indexOf_.find(shown); it != indexOf_.end()) {
        byElement_[it->second].second += count;
        return;
    }
    // size() is read before the vector grows, so it is the index the new pair gets; the name is
    // copied here because the next line moves it.
    indexOf_.emplace(shown, byElement_.size());
    byElement_.emplace_back(std::move(shown), count);
}

std::string XmlZeroBytes::Note(const std::string& file) const {
    if (count_ == 0) {
        return {};
    }
    const std::string shownFile = ShownText(file, kNoteBytes / 2);
    // Add ignores a count of 0, so a total of 1 means exactly one element and front() exists.
    if (count_ == 1) {
        return Format("The file \"%s\" held a zero byte in the text of %s, which was left out.", shownFile.c_str(),
                      byElement_.front().first.c_str());
    }
    std::string elements;
    for (size_t i = 0; i < byElement_.size() && i < kMaxNamedElements; ++i) {
        elements += Format("%s%s (%zu)", i == 0 ? "" : ", ", byElement_[i].first.c_str(), byElement_[i].second);
    }
    if (byElement_.size() > kMaxNamedElements) {
        elements += Format(" and %zu more elements", byElement_.size() - kMaxNamedElements);
    }
    return ShownText(Format("The file \"%s\" held %zu zero bytes in texts, which were left out: %s.", shownFile.c_str(),
                            count_, elements.c_str()),
                     kNoteBytes);
}

}  // namespace zentaro
