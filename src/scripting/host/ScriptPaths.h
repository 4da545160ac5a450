#pragma once

#include <filesystem>
#include <string>

namespace zentaro {

struct GlobalSettings;

// The file a script names (Windows-1250 text): "\" becomes "/", and a relative name resolves
// against the folder of the "files" setting, else the home folder, never the current folder.
// A name that lost characters on its way from the script raises ZNAO_Exception naming it.
std::filesystem::path ScriptFilePath(const std::string& name, bool lostCharacters, const GlobalSettings& settings);

// Raises ZNAO_Exception naming the file when its name lost characters on its way from the script.
void RefuseLostFileName(const std::string& name, bool lostCharacters);

// The folder that relative names of scripts resolve against.
std::filesystem::path ScriptBaseFolder(const GlobalSettings& settings);

}  // namespace zentaro
