#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "project/settings/GlobalSettings.h"
#include "scripting/host/ScriptUi.h"
#include "scripting/js/JsFixture.h"
#include "support/FakeModel.h"
#include "support/TempFolder.h"

namespace zentaro::testing {

// Records what the script objects ask of the user and the desktop, and answers as told.
class FakeScriptUi : public ScriptUi {
public:
    std::filesystem::path ChooseOpenFile(const FileChooserRequest& request) override {
        requests.push_back(request);
        return chosen;
    }
    std::filesystem::path ChooseSaveFile(const FileChooserRequest& request) override {
        requests.push_back(request);
        return chosen;
    }
    bool OpenUrl(const std::string& url, std::string* error) override {
        opened.push_back(url);
        *error = failure;
        return failure.empty();
    }
    bool StartProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                      std::string* error) override {
        started.push_back(argv);
        startFolder = folder;
        *error = failure;
        return failure.empty();
    }
    bool InputText(const std::string& caption, const std::string& prompt, std::string& text) override {
        inputs.push_back(caption + "|" + prompt + "|" + text);
        if (!entered.empty()) {
            text = entered;
        }
        return !entered.empty();
    }

    std::filesystem::path chosen;  // empty: cancelled
    std::string failure;           // set: opening and starting fail with it
    std::string entered;           // empty: the input box is cancelled
    std::vector<FileChooserRequest> requests;
    std::vector<std::string> opened;
    std::vector<std::vector<std::string>> started;
    std::filesystem::path startFolder;
    std::vector<std::string> inputs;
};

// A JavaScript engine with the fakes the script objects are made with; relative file names of
// scripts resolve against a temporary folder.
struct ObjectsFixture : JsFixture {
    ObjectsFixture() { settings.files = dir.Path().string(); }

    // The message of the error the body raises, or "<no error>".
    std::string Error(const std::string& body) {
        return Text("try { " + body + "; return '<no error>'; } catch (e) { return e.message; }");
    }

    std::filesystem::path Path(const std::string& name) const { return dir / name; }

    TempFolder dir;
    GlobalSettings settings;
    FakeScriptUi ui;
    FakeDateFormatter dates;
};

}  // namespace zentaro::testing
