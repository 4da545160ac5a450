#pragma once

#include <filesystem>

#include "project/files/DataFolders.h"

namespace zentaro {

// Where the program keeps its settings and data files: the machine and the user settings files
// (the two stores of the registry-style settings) and the data folders ("Config.ini",
// "ScriptList.ini", the definition files, the gallery).
struct ConfigLocations {
    std::filesystem::path machineSettings;
    std::filesystem::path userSettings;
    DataFolders data;

    // /etc/xdg/zentaro/zentaro2.ini, $XDG_CONFIG_HOME/zentaro/zentaro2.ini (~/.config when unset)
    // and $XDG_DATA_HOME/zentaro beside the given shipped folder. With ZENTARO_CONFIG_DIR set,
    // everything the program writes moves under that folder (machine/zentaro2.ini,
    // user/zentaro2.ini, data/), so a test never touches the real home or /etc; the shipped folder
    // is read only and stays the one given.
    static ConfigLocations FromEnvironment(const std::filesystem::path& shippedData);
    // The same layout under one folder.
    static ConfigLocations Under(const std::filesystem::path& root, const std::filesystem::path& shippedData);
};

// The value of ZENTARO_CONFIG_DIR; empty when unset.
std::filesystem::path ConfigDirOverride();

}  // namespace zentaro
