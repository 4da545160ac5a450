#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/automation/TZNAO.h"
#include "model/common/Text.h"
#include "scripting/js/JsLanguage.h"

namespace zentaro::testing {

// A clock that moves only when told, or by a step at every reading; onReading runs at each (a hook
// into every entry of a run and every call of a member).
class FakeScriptClock : public ScriptClock {
public:
    double Seconds() const override {
        if (onReading) {
            onReading();
        }
        now += step;
        return now;
    }
    mutable double now = 1000;
    double step = 0;
    std::function<void()> onReading;
};

// One JavaScript engine ("JScript") with the errors it reports collected.
struct JsFixture {
    explicit JsFixture(ScriptLimits limits = {}) : engine(Make(limits)) {}

    std::unique_ptr<ScriptLanguage> Make(ScriptLimits limits, std::shared_ptr<ScriptStopSignal> stop = nullptr) {
        auto made = js::CreateJsLanguage({"JScript", &clock, limits, std::move(stop)});
        made->SetErrorSink([this](const ScriptErrorInfo& e) { reported.push_back(e); });
        return made;
    }

    // Loads the code and calls its function `t` for its result; a failure fails the test.
    Variant Run(const std::string& code, std::vector<Variant> args = {}) {
        Variant result;
        EXPECT_TRUE(engine->Load(code, "script")) << engine->LastError().description;
        EXPECT_TRUE(engine->CallFunction("t", args, &result)) << engine->LastError().description;
        return result;
    }
    // The body of a function returning a value.
    Variant Value(const std::string& body) { return Run("function t() { " + body + " }"); }
    std::string Text(const std::string& body) {
        const Variant v = Value(body);
        return v.Type() == VariantType::BStr ? v.AsString() : "<not a text>";
    }
    // Loads code expected to fail; answers the error it left.
    ScriptErrorInfo Failure(const std::string& code) {
        EXPECT_FALSE(engine->Load(code, "script"));
        return engine->LastError();
    }

    void Name(const std::string& name, const TZNAO& object, bool globalMembers = false) {
        engine->AddNamedObject(name, object.GetDispatch(), globalMembers);
    }

    FakeScriptClock clock;
    std::vector<ScriptErrorInfo> reported;
    std::unique_ptr<ScriptLanguage> engine;
};

}  // namespace zentaro::testing
