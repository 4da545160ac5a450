#pragma once

#include <functional>
#include <string>
#include <vector>

#include "generator/engine/Tgenerator.h"
#include "generator/job/GenerationChoices.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/GlobalSettings.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/host/ScriptLimits.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/ObjectsFixture.h"
#include "scripting/runner/GeneratorScriptHost.h"
#include "support/ServiceFakes.h"

namespace zentaro::testing {

struct CreateScript {
    std::string text;                   // as written: UTF-8, CR LF
    std::vector<std::string> messages;  // the generator's messages (SHOWMESSAGE)
    std::string log;                    // the run's log, a line break after each line
};

// The host of the generator's script macros, as the generation dialog has it.
struct GenerationScripts {
    explicit GenerationScripts(TProjekt& model);
    GeneratorScripting Scripting() { return {&host, &languages, "enu"}; }

    FakeUiPrompt prompt;
    TListScriptLang languages{std::filesystem::path("/nonexistent/ScriptList.ini")};
    SteadyScriptClock clock;
    GlobalSettings settings;
    FakeScriptUi ui;
    FakeDateFormatter dates;
    ScriptingContext context{prompt, languages, clock, settings, [] {}, size_t{1} << 30, nullptr, &ui, &dates};
    GeneratorScriptHost host{context};
};

// The script of the "Script Generating" run on the model with every choice (ChooseEverything), with the script macros'
// host; adjust may change the choices before the run. Throws when the run writes no script.
CreateScript GenerateCreateScript(TProjekt& model, const std::function<void(GenerationChoices&)>& adjust = {});

// A customer without a key and an order of it: rows for the identity, the trigger and the view.
inline constexpr const char* kOrderRows =
    "INSERT INTO customer (name) VALUES ('Ann');\n"
    "INSERT INTO customer_order (order_id, order_no, order_date, customer_id) VALUES (1, 'A1', '2026-01-02', 1);\n";

// The script's lines without blank ones, each without trailing blanks, "," and ";".
std::vector<std::string> ScriptItems(const std::string& text);

}  // namespace zentaro::testing
