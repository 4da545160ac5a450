#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/common/Text.h"

namespace zentaro::paradox {

// One table file found in a listed directory.
struct ParadoxFile {
    std::string name;                 // with its extension, as the file system spells it
    std::filesystem::path directory;  // as listed, ending with its separator
    bool selected = true;

    std::filesystem::path FullPath() const { return directory / name; }
};

// The table files (*.db, any case) of a list of directories, one per line, in the order of the
// lines and, within a directory, sorted by name. A refresh keeps the ticks of files it finds again
// and ticks new ones.
class ParadoxFileList {
public:
    void Refresh(const StringList& directoryLines);
    const std::vector<ParadoxFile>& Files() const { return files_; }
    void SetSelected(int index, bool selected);

    // The line for the directory of a chosen file, ending with its separator.
    static std::string DirectoryLineOf(const std::filesystem::path& chosenFile);

private:
    std::vector<ParadoxFile> files_;
};

}  // namespace zentaro::paradox
