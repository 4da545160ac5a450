#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths as UTF-8 text with '/' separators. Files written on Windows store paths with '\'; those
// are accepted wherever a path is joined or normalised here.
namespace zentaro {

// '\' becomes '/'.
std::string NormalizeStoredPath(std::string_view path);
// dir + "/" + name (both normalised); the separator only when dir is not blank and does not
// already end with one. A blank dir gives dir + name.
std::string JoinPath(std::string_view dir, std::string_view name);
// The text trimmed and normalised; empty when blank; otherwise ending with exactly one added '/'
// unless it already ends with a separator.
std::string AddTrailingSeparator(std::string_view path);

// The path for a message the program shows: messages are Windows-1250 text like the model's, the
// path's bytes UTF-8 (a character the code page lacks shows as '?').
std::string ShownPath(const std::filesystem::path& file);

// model.dm2 -> model.~m2; model and "model." -> model.bak.
std::filesystem::path BackupFileName(const std::filesystem::path& file);

struct BackupResult {
    std::filesystem::path backup;  // empty when the file did not exist
    std::string error;             // empty on success; else a message for the user
    bool Ok() const { return error.empty(); }
};

// Keeps the current content of `file` under its backup name, replacing an older backup even when
// that one is read-only. The file itself stays in place (hard link, else copy), so a save that
// fails afterwards still finds it. Nothing to do when the file does not exist.
BackupResult BackupFile(const std::filesystem::path& file);

}  // namespace zentaro
