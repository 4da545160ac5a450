#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zentaro {

// A file chooser's request: the filter in Qt's form ("description (mask mask);;..."), the
// extension added to a name typed without one, and the folder shown first.
struct FileChooserRequest {
    std::string filter;
    std::string defaultExt;
    std::filesystem::path initialDir;
};

// What the script objects need of the user and the desktop. Texts are UTF-8; the UI implements it
// with Qt, tests with a fake. Where nobody can answer (an automation client's call) the choosers
// answer as cancelled.
class ScriptUi {
public:
    virtual ~ScriptUi() = default;

    // The chosen file; empty when cancelled.
    virtual std::filesystem::path ChooseOpenFile(const FileChooserRequest& request) = 0;
    virtual std::filesystem::path ChooseSaveFile(const FileChooserRequest& request) = 0;
    // Opens a document, folder or URL (a local path as a file URL) with the desktop's program for
    // it; false with *error set when that fails.
    virtual bool OpenUrl(const std::string& url, std::string* error) = 0;
    // Starts a program from its argv list (argv[0] the program) in the folder, without a shell and
    // without waiting; false with *error set when it does not start.
    virtual bool StartProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                              std::string* error) = 0;
    // An input box showing the caption, the prompt and `text`; false when cancelled, else `text` is
    // what was entered.
    virtual bool InputText(const std::string& caption, const std::string& prompt, std::string& text) = 0;
};

}  // namespace zentaro
