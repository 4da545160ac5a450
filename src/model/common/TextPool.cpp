/*
 * Keeps one copy of each short text in a hash table with linear probing and hands it out again
 * when an equal text comes.
 */
#include "model/common/TextPool.h"

#include <functional>
#include <string_view>
#include <utility>

namespace zentaro {

namespace {

size_t SlotOf(std::string_view text, size_t slotCount) {
    return std::hash<std::string_view>()(text) & (slotCount - 1);
}

}  // namespace

CompactText TextPool::Share(std::string_view text) {
    if (text.empty() || text.size() > kLongestShared) {
        return CompactText(text);
    }
    // Keeps at least half the slots empty, so each probe below meets an empty one and ends.
    if ((used_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    size_t slot = SlotOf(text, slots_.size());
    while (!slots_[slot].empty()) {
        if (slots_[slot].str() == text) {
            return slots_[slot];
        }
        slot = (slot + 1) & (slots_.size() - 1);
    }
    slots_[slot] = CompactText(text);
    ++used_;
    return slots_[slot];
}

void TextPool::Grow() {
    // The size starts at a power of two and doubles, as masking with size - 1 requires. Slots
    // depend on the size, so every text is placed anew.
    std::vector<CompactText> old(slots_.empty() ? 1024 : slots_.size() * 2);
    old.swap(slots_);
    for (CompactText& text : old) {
        if (!text.empty()) {
            size_t slot = SlotOf(text.str(), slots_.size());
            while (!slots_[slot].empty()) {
                slot = (slot + 1) & (slots_.size() - 1);
            }
            slots_[slot] = std::move(text);
        }
    }
}

}  // namespace zentaro
