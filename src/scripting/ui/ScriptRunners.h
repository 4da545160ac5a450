#pragma once

#include <functional>

namespace zentaro {

struct ScriptingContext;

// Wires the runs without a window of their own: their pump repaints but takes no user input, and
// the add-in menu's clicks run their template function on the active model. An exception that
// leaves a run goes to the program's exception handler. Answers the start-up run of the
// OnAppStart event templates.
std::function<void()> InstallScriptRunners(ScriptingContext& context);

}  // namespace zentaro
