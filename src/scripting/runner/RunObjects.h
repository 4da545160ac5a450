#pragma once

#include "scripting/host/RunObjectProviders.h"
#include "scripting/runner/ScriptObjects.h"

namespace zentaro {

struct ScriptingContext;
class TConsole;
class TProjekt;

// The objects of a run that more than one runner names. Each is left out when the context lacks
// what it is made with (the choosers, the date texts).
void NameTextStream(ScriptObjects& objects, ScriptingContext& context);
void NameSystem(ScriptObjects& objects, ScriptingContext& context);
// A "Log" whose output goes nowhere until the caller points its events somewhere; it pumps
// without user input. nullptr when left out.
TConsole* NameLog(ScriptObjects& objects, ScriptingContext& context);
// An object of the context's providers; left out without a provider or when it makes nothing.
// Its messages go to the log, when one is given.
void NameProvided(ScriptObjects& objects, ScriptingContext& context, const char* name, TProjekt* model,
                  const RunObjectProviders::RunLog& log = {});

}  // namespace zentaro
