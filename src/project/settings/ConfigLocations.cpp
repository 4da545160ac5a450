/*
 * Works out the settings and data paths from environment variables. A non-empty override folder
 * decides the whole layout through Under; otherwise the user file follows the XDG rules and the
 * machine file has a fixed place.
 */
#include "project/settings/ConfigLocations.h"

#include <cstdlib>

namespace zentaro {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFileName = "zentaro2.ini";

// A relative value counts as unset, and so does an empty one, because an empty path is not
// absolute.
fs::path AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || !fs::path(value).is_absolute()) {
        return {};
    }
    return fs::path(value);
}

fs::path Home() {
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : ".");
}

}  // namespace

fs::path ConfigDirOverride() {
    const char* value = std::getenv("ZENTARO_CONFIG_DIR");
    if (value == nullptr || *value == '\0') {
        return {};
    }
    // A relative override is resolved against the working directory at this call, so a later
    // directory change does not move paths already built.
    return fs::absolute(fs::path(value));
}

ConfigLocations ConfigLocations::Under(const fs::path& root, const fs::path& shippedData) {
    ConfigLocations locations;
    locations.machineSettings = root / "machine" / kSettingsFileName;
    locations.userSettings = root / "user" / kSettingsFileName;
    locations.data = DataFolders{shippedData, root / "data"};
    return locations;
}

ConfigLocations ConfigLocations::FromEnvironment(const fs::path& shippedData) {
    if (const fs::path root = ConfigDirOverride(); !root.empty()) {
        return Under(root, shippedData);
    }
    fs::path configHome = AbsoluteEnv("XDG_CONFIG_HOME");
    if (configHome.empty()) {
        configHome = Home() / ".config";
    }
    ConfigLocations locations;
    locations.machineSettings = fs::path("/etc/xdg/zentaro") / kSettingsFileName;
    locations.userSettings = configHome / "zentaro" / kSettingsFileName;
    locations.data = DataFolders{shippedData, DefaultUserDataFolder()};
    return locations;
}

}  // namespace zentaro
