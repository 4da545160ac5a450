/*
 * Maps trimmed names to list positions through a hash map whose hash and equality both ignore
 * case, without copying the names.
 */
#include "model/vars/VarNameIndex.h"

#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro {

size_t VarNameIndex::FoldedHash::operator()(std::string_view name) const {
    // FNV-1a over the upper-case bytes.
    size_t hash = 14695981039346656037ULL;
    for (char c : name) {
        // Names that FoldedEqual matches must hash alike, hence the upper-casing; the cast keeps
        // bytes above 127 from turning negative.
        hash ^= cp1250::ToUpper(static_cast<unsigned char>(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool VarNameIndex::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
    return cp1250::SameText(a, b);
}

void VarNameIndex::Add(std::string_view name, int position) {
    positions_.emplace(TrimBlanksView(name), position);
}

int VarNameIndex::Find(std::string_view name) const {
    const auto it = positions_.find(TrimBlanksView(name));
    return it != positions_.end() ? it->second : -1;
}

}  // namespace zentaro
