#include "model/common/TextPool.h"

#include <utility>

namespace zentaro {

CompactText TextPool::Share(std::string&& text) {
    if (text.empty() || text.size() > kLongestShared) {
        return CompactText(std::move(text));
    }
    if (const auto found = texts_.find(text); found != texts_.end()) {
        return found->second;
    }
    CompactText pooled(std::move(text));
    const std::string& kept = pooled.str();
    texts_.emplace(std::string_view(kept), pooled);
    return pooled;
}

}  // namespace zentaro
