/*
 * Turns file names and the folder setting from Windows-1250 text into UTF-8 paths. A script's name
 * is first checked for lost characters, then converted, and joined to the base folder only when it
 * is relative.
 */
#include "scripting/host/ScriptPaths.h"

#include <algorithm>
#include <cstdlib>

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Cp1250.h"
#include "project/settings/GlobalSettings.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

fs::path NativePath(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return fs::path(cp1250::ToUtf8(name));
}

}  // namespace

fs::path ScriptBaseFolder(const GlobalSettings& settings) {
    if (!settings.files.empty()) {
        const fs::path files = NativePath(settings.files);
        // A relative setting is passed over, since it would depend on the current folder.
        if (files.is_absolute()) {
            return files;
        }
    }
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr && *home != '\0' ? home : "/");
}

void RefuseLostFileName(const std::string& name, bool lostCharacters) {
    if (lostCharacters) {
        throw ZNAO_Exception(Format("The file name \"%s\" holds characters that cannot be kept.", name.c_str()));
    }
}

fs::path ScriptFilePath(const std::string& name, bool lostCharacters, const GlobalSettings& settings) {
    RefuseLostFileName(name, lostCharacters);
    const fs::path path = NativePath(name);
    // With the setting "/data", "out\a.txt" gives "/data/out/a.txt", while "/tmp/a.txt" stays as
    // it is.
    return path.is_absolute() ? path : ScriptBaseFolder(settings) / path;
}

}  // namespace zentaro
