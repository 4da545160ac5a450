#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scripting/host/ScriptLimits.h"
#include "scripting/host/ScriptUi.h"

namespace zentaro::bench {

// Script runs without a desktop: every chooser, program start and question is refused.
class RefusingScriptUi : public ScriptUi {
public:
    std::filesystem::path ChooseOpenFile(const FileChooserRequest&) override { return {}; }
    std::filesystem::path ChooseSaveFile(const FileChooserRequest&) override { return {}; }
    bool OpenUrl(const std::string&, std::string*) override { return false; }
    bool StartProgram(const std::vector<std::string>&, const std::filesystem::path&, std::string*) override {
        return false;
    }
    bool InputText(const std::string&, const std::string&, std::string&) override { return false; }
};

// A clock that never moves, so no time limit ends a measured run.
class StoppedScriptClock : public ScriptClock {
public:
    double Seconds() const override { return 0; }
};

}  // namespace zentaro::bench
