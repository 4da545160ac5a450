#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "model/common/CompactText.h"

namespace zentaro {

// Equal texts handed out as one shared text: a model's load reads the same defaults, checks and
// short comments again and again. Long texts rarely repeat and are handed out as they come.
class TextPool {
public:
    static constexpr size_t kLongestShared = 64;

    CompactText Share(std::string&& text);

private:
    // The keys view the pooled texts, which never change while the pool holds them.
    std::unordered_map<std::string_view, CompactText> texts_;
};

}  // namespace zentaro
