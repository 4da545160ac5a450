/*
 * Finds icons by name, calling the source on first request; references stay valid as map entries
 * stay put.
 */
#include "diagram/qt/IconCache.h"

#include <string_view>

namespace zentaro {

const QIcon& IconCache::Icon(const char* name) {
    auto found = icons_.find(std::string_view(name));
    if (found == icons_.end()) {
        found = icons_.emplace(name, source_(name)).first;
    }
    return found->second;
}

}  // namespace zentaro
