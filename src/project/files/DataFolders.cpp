#include "project/files/DataFolders.h"

#include <cstdlib>
#include <map>
#include <string>
#include <system_error>

#include "model/common/Ascii.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - ending.size());
    for (size_t i = 0; i < ending.size(); ++i) {
        if (AsciiLower(tail[i]) != AsciiLower(ending[i])) {
            return false;
        }
    }
    return true;
}

fs::path Normal(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    fs::path normal = (ec ? path : absolute).lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();  // "a/b/" names "a/b"
}

}  // namespace

bool IsSameFolder(const fs::path& a, const fs::path& b) {
    return !a.empty() && !b.empty() && Normal(a) == Normal(b);
}

std::optional<fs::path> DataFolders::Find(std::string_view fileName) const {
    for (const fs::path& folder : {user, shipped}) {
        if (!folder.empty() && IsFile(folder / fileName)) {
            return folder / fileName;
        }
    }
    return std::nullopt;
}

fs::path DataFolders::WritePathFor(const fs::path& file) const {
    if (IsSameFolder(file.parent_path(), shipped)) {
        return user / file.filename();
    }
    return file;
}

void DataFolders::PrepareWrite(const fs::path& file) const {
    if (IsSameFolder(file.parent_path(), user)) {
        std::error_code ec;
        fs::create_directories(user, ec);
    }
}

std::vector<fs::path> DataFolders::ListFiles(std::string_view extension) const {
    std::map<std::string, fs::path> byName;  // sorted; the user folder comes second and wins
    for (const fs::path& folder : {shipped, user}) {
        std::error_code ec;
        if (folder.empty() || !fs::is_directory(folder, ec)) {
            continue;
        }
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (EndsWithIgnoringAsciiCase(name, extension) && IsFile(it->path())) {
                byName[name] = it->path();
            }
        }
    }
    std::vector<fs::path> files;
    for (auto& [name, path] : byName) {
        files.push_back(path);
    }
    return files;
}

fs::path DefaultUserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "zentaro";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : ".") / ".local" / "share" / "zentaro";
}

}  // namespace zentaro
