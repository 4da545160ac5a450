#pragma once

#include <string>
#include <string_view>

namespace zentaro {

// An element's plain tags, "<name>" and "</name>", made once for a reader that meets the element
// again and again and compares each tag whole.
struct XmlPlainTags {
    explicit XmlPlainTags(std::string_view name)
        : open("<" + std::string(name) + ">"), close("</" + std::string(name) + ">") {}

    std::string_view Name() const { return {open.data() + 1, open.size() - 2}; }

    std::string open;
    std::string close;
};

}  // namespace zentaro
