/*
 * Keeps the list of Paradox table files found in the given directories, each with a selection
 * flag. Refresh rebuilds the list and carries the flags over by full path; SetSelected addresses a
 * file by its place in the current list, so an index does not outlive the next Refresh.
 */
#include "reveng/engines/paradox/ParadoxFileList.h"

#include <algorithm>
#include <system_error>

#include "model/common/Cp1250.h"

namespace zentaro::paradox {

namespace {

bool IsTableFile(const std::filesystem::directory_entry& entry) {
    // With an error code a failed query returns false instead of throwing, and the entry is left
    // out.
    std::error_code ec;
    return entry.is_regular_file(ec) && cp1250::SameTextAscii(entry.path().extension().string(), ".db");
}

// A trimmed, non-blank line as a directory ending with the separator.
std::filesystem::path DirectoryOf(const std::string& line) {
    std::string directory = TrimBlanks(line);
    if (directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

}  // namespace

void ParadoxFileList::Refresh(const StringList& directoryLines) {
    const std::vector<ParadoxFile> previous = std::move(files_);
    files_.clear();
    for (const std::string& line : directoryLines) {
        if (IsBlank(line)) {
            continue;
        }
        const std::filesystem::path directory = DirectoryOf(line);
        std::vector<std::string> names;
        std::error_code ec;
        // A directory that cannot be opened yields no entries and adds no files.
        for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
            if (IsTableFile(entry)) {
                names.push_back(entry.path().filename().string());
            }
        }
        // Directory iteration has no defined order, so sorting keeps the list predictable.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            // A file not seen before starts selected.
            ParadoxFile file{name, directory, true};
            const auto seen = std::find_if(previous.begin(), previous.end(), [&file](const ParadoxFile& old) {
                return old.FullPath() == file.FullPath();
            });
            if (seen != previous.end()) {
                file.selected = seen->selected;
            }
            files_.push_back(std::move(file));
        }
    }
}

void ParadoxFileList::SetSelected(int index, bool selected) {
    if (index >= 0 && index < static_cast<int>(files_.size())) {
        files_[index].selected = selected;
    }
}

std::string ParadoxFileList::DirectoryLineOf(const std::filesystem::path& chosenFile) {
    std::string directory = chosenFile.parent_path().string();
    // The empty test comes first because back() needs a character.
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

}  // namespace zentaro::paradox
