#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "model/automation/CallContext.h"
#include "project/settings/GlobalSettings.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/host/TScriptEngine.h"
#include "support/ServiceFakes.h"

namespace zentaro::testing {

// Moves by the step at every reading; onReading runs at each (a hook into every entry of a run).
class ManualScriptClock : public ScriptClock {
public:
    double Seconds() const override {
        if (onReading) {
            onReading();
        }
        return now += step;
    }
    mutable double now = 0;
    double step = 0;
    std::function<void()> onReading;
};

// Records the texts a script hands it ("Log" of the tests).
class TRecorder : public TZNAO2 {
public:
    const char* ClassName() const override { return "TRecorder"; }
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const MemberTable& ClassMembers() {
        static const MemberTable table = MemberTable::Build<TRecorder>(&TZNAO::ClassMembers(), [](auto& b) {
            b.AddProcedure("Note", {ZNST_STRING},
                           [](TRecorder& r, CallContext& ctx) { r.notes.push_back(ctx.ArgAsString(1)); });
        });
        return table;
    }
    std::vector<std::string> notes;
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
