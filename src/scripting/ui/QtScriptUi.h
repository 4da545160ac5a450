#pragma once

#include <functional>

#include "scripting/host/ScriptUi.h"

namespace zentaro {

// The script objects' choosers, input box, desktop "open" and program starts with Qt, over the
// active window. While a prompt stand-in is active (an automation client's call) nobody can
// answer: the choosers and the input box answer as cancelled.
class QtScriptUi : public ScriptUi {
public:
    std::filesystem::path ChooseOpenFile(const FileChooserRequest& request) override;
    std::filesystem::path ChooseSaveFile(const FileChooserRequest& request) override;
    bool OpenUrl(const std::string& url, std::string* error) override;
    bool StartProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                      std::string* error) override;
    bool InputText(const std::string& caption, const std::string& prompt, std::string& text) override;

    // The folder a chooser starts in when the script names none; unset, Qt's own choice.
    std::function<std::filesystem::path()> StartFolder;
};

}  // namespace zentaro
