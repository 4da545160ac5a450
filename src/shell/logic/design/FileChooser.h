#pragma once

#include <filesystem>
#include <string>

namespace zentaro {

// What a file dialog is asked for.
struct FileRequest {
    std::string title;
    std::string filter;         // "Data Model (*.dm2);;Any File (*)"
    std::string defaultSuffix;  // without the dot
    std::filesystem::path start;

    bool operator==(const FileRequest&) const = default;
};

// The extension an entry of a filter names first, without the dot ("XML Model (*.dmx)" gives
// "dmx"); empty for an entry of any file ("Any File (*)").
std::string FilterSuffix(const std::string& entry);

// The file dialogs of a model window; tests answer without a dialog.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    // The file to save to; empty when cancelled.
    virtual std::filesystem::path ChooseSaveFile(const FileRequest& request) = 0;
    // An existing file to open; empty when cancelled.
    virtual std::filesystem::path ChooseOpenFile(const FileRequest& request) = 0;
};

}  // namespace zentaro
