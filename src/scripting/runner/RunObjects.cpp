/*
 * Adds the objects that several runners share to a run's set, each only if the context has what it
 * is made from. A script therefore finds no item of that name at all, rather than a null one. The
 * set owns whatever is made here.
 */
#include "scripting/runner/RunObjects.h"

#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/TConsole.h"
#include "scripting/objects/TSystemInterface.h"
#include "scripting/objects/TTextStream.h"

namespace zentaro {

void NameTextStream(ScriptObjects& objects, ScriptingContext& context) {
    if (context.ui != nullptr) {
        objects.Own("TextStream", std::make_unique<TTextStream>(*context.ui, context.settings));
    }
}

void NameSystem(ScriptObjects& objects, ScriptingContext& context) {
    if (context.ui != nullptr) {
        objects.Own("System",
                    std::make_unique<TSystemInterface>(*context.ui, context.programObjects, context.settings));
    }
}

TConsole* NameLog(ScriptObjects& objects, ScriptingContext& context) {
    if (context.dates == nullptr) {
        return nullptr;
    }
    // Repainting is preferred because it lets no user input in during a run; general event
    // processing is the fallback.
    const std::function<void()>& pump = context.repaintWindows ? context.repaintWindows : context.processPendingEvents;
    // The pointer is borrowed: the set owns the console, so it is valid only as long as the set.
    return &objects.Own("Log", std::make_unique<TConsole>(*context.dates, pump));
}

void NameProvided(ScriptObjects& objects, ScriptingContext& context, const char* name, TProjekt* model,
                  const RunObjectProviders::RunLog& log) {
    if (std::unique_ptr<TZNAO> made = context.runObjects.Make(name, model, log)) {
        objects.Own(name, std::move(made));
    }
}

}  // namespace zentaro
