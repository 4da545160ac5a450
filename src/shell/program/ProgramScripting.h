#pragma once

#include <functional>

#include "generator/engine/Tgenerator.h"
#include "scripting/host/ScriptLimits.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/runner/GeneratorScriptHost.h"
#include "scripting/ui/QtDateNames.h"
#include "scripting/ui/QtScriptUi.h"

namespace zentaro {

class Clock;
class DateFormatter;
class TGlobal;
class UiPrompt;

// What the program's reports, generation runs and scripts run with, made once for the program run:
// the script clock, the desktop's choosers and date names, the context with its report and check
// objects, the runs without a window of their own and the scripts of generator macros. The program
// and the benchmarks make it alike; the objects that need the main window come with WindowScripting.
class ProgramScripting {
public:
    ProgramScripting(TGlobal& program, UiPrompt& prompt, const DateFormatter& dates, const Clock& wallClock);
    ProgramScripting(const ProgramScripting&) = delete;
    ProgramScripting& operator=(const ProgramScripting&) = delete;

    ScriptingContext& Context() { return context_; }
    const GeneratorScripting& Generator() const { return generatorScripting_; }
    // The start-up run of the OnAppStart event templates.
    const std::function<void()>& StartScripts() const { return startScripts_; }

private:
    SteadyScriptClock clock_;
    QtScriptUi ui_;
    QtDateNames dateNames_;
    ScriptingContext context_;
    std::function<void()> startScripts_;
    GeneratorScriptHost generatorScripts_;
    GeneratorScripting generatorScripting_;
};

}  // namespace zentaro
