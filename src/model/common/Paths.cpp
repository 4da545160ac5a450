/*
 * Joins and normalises path texts and keeps a backup of a file beside it. BackupFile takes the
 * backup's name from BackupFileName, clears that name, then links or copies the file to it; a
 * failure comes back as a message in the result, not as an exception from the file operations.
 */
#include "model/common/Paths.h"

#include <system_error>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro {

namespace fs = std::filesystem;

std::string NormalizeStoredPath(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') {
            c = '/';
        }
    }
    return out;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
    std::string out = NormalizeStoredPath(dir);
    if (!IsBlank(out) && out.back() != '/') {
        out += '/';
    }
    return out + NormalizeStoredPath(name);
}

std::string AddTrailingSeparator(std::string_view path) {
    std::string out = NormalizeStoredPath(TrimBlanks(path));
    if (!out.empty() && out.back() != '/') {
        out += '/';
    }
    return out;
}

fs::path BackupFileName(const fs::path& file) {
    std::string extension = file.extension().string();
    fs::path backup = file;
    // The extension includes its dot, so index 1 is its first letter; a lone "." has none to
    // replace.
    if (extension.size() >= 2) {
        extension[1] = '~';
        backup.replace_extension(extension);
    } else {
        backup.replace_extension(".bak");
    }
    return backup;
}

std::string ShownPath(const fs::path& file) {
    return cp1250::FromUtf8(file.string());
}

BackupResult BackupFile(const fs::path& file) {
    BackupResult result;
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return result;
    }
    result.backup = BackupFileName(file);
    const auto fail = [&](const char* what, const std::error_code& code) {
        result.error = Format("Unable to create the backup file \"%s\" (%s): %s", ShownPath(result.backup).c_str(),
                              what, code.message().c_str());
        return result;
    };
    // Removing a name needs no write permission on the file: a read-only backup goes as it is, and
    // a link in the backup's place goes without its target being touched.
    if (fs::exists(fs::symlink_status(result.backup, ec))) {
        // A false result without an error code means the name was already gone, which is no
        // failure.
        if (!fs::remove(result.backup, ec) && ec) {
            return fail("removing the old backup", ec);
        }
    }
    // Both names then share one content, so the backup keeps the old one only while a save
    // replaces the file instead of writing into it.
    fs::create_hard_link(file, result.backup, ec);
    if (ec) {
        // Some file systems have no hard links.
        if (!fs::copy_file(file, result.backup, fs::copy_options::overwrite_existing, ec)) {
            return fail("copying", ec);
        }
    }
    return result;
}

}  // namespace zentaro
