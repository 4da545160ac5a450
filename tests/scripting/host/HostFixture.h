#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "project/settings/GlobalSettings.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/host/TScriptEngine.h"
#include "support/ServiceFakes.h"

namespace zentaro::testing {

// Moves by the step at every reading.
class ManualScriptClock : public ScriptClock {
public:
    double Seconds() const override { return now += step; }
    mutable double now = 0;
    double step = 0;
};

// The scripting context of a test: a prompt that records its boxes, the two fixed languages.
struct HostFixture {
    std::unique_ptr<TScriptEngine> Engine(const std::string& language = "JScript") {
        return std::make_unique<TScriptEngine>(context, language);
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& shown : prompt.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    FakeUiPrompt prompt;
    TListScriptLang languages{std::filesystem::path("/nonexistent/ScriptList.ini")};
    ManualScriptClock clock;
    GlobalSettings settings;
    ScriptingContext context{prompt, languages, clock, settings, [] {}};
};

}  // namespace zentaro::testing
