#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace zentaro {

// The first position of each variable name in a list, names compared as SameTextTrim compares
// them (blanks around ignored, letters by their Windows-1250 upper case). The keys are views of the
// names themselves: the list empties the index whenever a name changes or an item goes.
class VarNameIndex {
public:
    void Clear() { positions_.clear(); }
    // A name already held keeps its earlier position.
    void Add(std::string_view name, int position);
    // -1 when no name matches.
    int Find(std::string_view name) const;

private:
    struct FoldedHash {
        size_t operator()(std::string_view name) const;
    };
    struct FoldedEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };

    std::unordered_map<std::string_view, int, FoldedHash, FoldedEqual> positions_;
};

}  // namespace zentaro
