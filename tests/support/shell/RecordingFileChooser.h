#pragma once

#include <filesystem>
#include <vector>

#include "shell/logic/design/FileChooser.h"

// File dialogs that answer chosenFile (empty: cancelled) and write down what they were asked.
namespace zentaro::testing {

class RecordingFileChooser : public FileChooser {
public:
    std::filesystem::path ChooseSaveFile(const FileRequest& request) override {
        requests.push_back(request);
        return chosenFile;
    }
    std::filesystem::path ChooseOpenFile(const FileRequest& request) override {
        requests.push_back(request);
        return chosenFile;
    }

    std::filesystem::path chosenFile;
    std::vector<FileRequest> requests;
};

}  // namespace zentaro::testing
