#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/CompactText.h"

namespace zentaro {

// Equal texts handed out as one shared text: a model's load reads the same defaults, checks and
// short comments again and again. Long texts rarely repeat and are handed out as they come.
class TextPool {
public:
    static constexpr size_t kLongestShared = 64;

    CompactText Share(std::string_view text);

private:
    void Grow();

    // Open addressing in one block, an empty slot holding no text: most texts of a model are
    // unique, and a node each would stay behind as holes between the model's objects.
    std::vector<CompactText> slots_;
    size_t used_ = 0;
};

}  // namespace zentaro
