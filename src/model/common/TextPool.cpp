#include "model/common/TextPool.h"

#include <functional>
#include <string_view>
#include <utility>

namespace zentaro {

CompactText TextPool::Share(std::string_view text) {
    if (text.empty() || text.size() > kLongestShared) {
        return CompactText(text);
    }
    if ((used_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    const size_t hash = std::hash<std::string_view>()(text);
    const size_t mask = slots_.size() - 1;
    size_t slot = hash & mask;
    while (!slots_[slot].text.empty()) {
        if (slots_[slot].hash == hash && slots_[slot].text.str() == text) {
            return slots_[slot].text;
        }
        slot = (slot + 1) & mask;
    }
    slots_[slot].text = CompactText(text);
    slots_[slot].hash = hash;
    ++used_;
    return slots_[slot].text;
}

void TextPool::Grow() {
    std::vector<Slot> old(slots_.empty() ? 1024 : slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (Slot& held : old) {
        if (!held.text.empty()) {
            size_t slot = held.hash & mask;
            while (!slots_[slot].text.empty()) {
                slot = (slot + 1) & mask;
            }
            slots_[slot] = std::move(held);
        }
    }
}

}  // namespace zentaro
