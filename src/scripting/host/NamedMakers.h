#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/Text.h"

namespace zentaro {

// Makers of objects by name: a second registration of a name replaces the first, and names compare
// trimmed and without regard to case.
template <class Maker>
class NamedMakers {
public:
    void Register(std::string name, Maker maker) {
        Unregister(name);
        entries_.push_back({std::move(name), std::move(maker)});
    }
    void Unregister(std::string_view name) {
        std::erase_if(entries_, [name](const Entry& e) { return SameTextTrim(e.name, name); });
    }
    // nullptr when the name is not registered.
    const Maker* Find(std::string_view name) const {
        const auto found = std::find_if(entries_.begin(), entries_.end(),
                                        [name](const Entry& e) { return SameTextTrim(e.name, name); });
        return found != entries_.end() ? &found->maker : nullptr;
    }

private:
    struct Entry {
        std::string name;
        Maker maker;
    };
    std::vector<Entry> entries_;
};

}  // namespace zentaro
