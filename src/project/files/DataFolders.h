#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace zentaro {

// The two homes of the program's data files: the shipped, read-only copies (data/ in the source
// tree, share/zentaro when installed) and the user's writable copies ($XDG_DATA_HOME/zentaro).
// A user copy hides the shipped file of the same name, and every write goes to the user folder.
struct DataFolders {
    std::filesystem::path shipped;
    std::filesystem::path user;

    // The user copy when it exists, else the shipped file when it exists.
    std::optional<std::filesystem::path> Find(std::string_view fileName) const;
    // Where a file read from `file` is written back: a shipped file goes to the user folder under
    // its own name; any other file stays where it is.
    std::filesystem::path WritePathFor(const std::filesystem::path& file) const;
    // Before a file is written: the user folder, the program's own, is made when the file lies in
    // it; any other folder is the user's to make.
    void PrepareWrite(const std::filesystem::path& file) const;
    // The regular files of both folders whose name ends with the extension (compared without
    // regard to ASCII case), a user copy hiding the shipped file of the same name; sorted by name.
    std::vector<std::filesystem::path> ListFiles(std::string_view extension) const;
};

// Both name the same folder, compared as absolute, normalised paths (no link is resolved).
bool IsSameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

// $XDG_DATA_HOME/zentaro, or ~/.local/share/zentaro when the variable is unset or not absolute.
std::filesystem::path DefaultUserDataFolder();

}  // namespace zentaro
