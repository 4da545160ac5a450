/*
 * Connects script runs to the Qt event loop and the add-in menu: it fills two callbacks of the
 * context and returns a third for the caller to invoke at start-up. The run callbacks hold the
 * context by reference, so it has to outlive them.
 */
#include "scripting/ui/ScriptRunners.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "scripting/host/ScriptingContext.h"
#include "scripting/runner/ScriptTemplateRunner.h"
#include "scripting/ui/ReportEscapes.h"

namespace zentaro {

std::function<void()> InstallScriptRunners(ScriptingContext& context) {
    // A run's log lines let the windows repaint at most every 40 ms.
    context.repaintWindows = ThrottledPump(
        context.clock, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }, 0.04);
    context.menuManager.Run = [&context](const std::string& templateName, const std::string& functionName,
                                         TProjekt* model) {
        ReportEscapes([&] { RunScriptTemplate(context, templateName, functionName, model); });
    };
    return [&context] { ReportEscapes([&] { RunEventScripts(context, kEventAppStart, nullptr); }); };
}

}  // namespace zentaro
