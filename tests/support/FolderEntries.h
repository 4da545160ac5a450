#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace zentaro::testing {

// The names of a folder's entries, sorted.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zentaro::testing
