#include "scripting/ui/ScriptRunners.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "scripting/host/ScriptingContext.h"
#include "scripting/runner/ScriptTemplateRunner.h"
#include "scripting/ui/ReportEscapes.h"

namespace zentaro {

std::function<void()> InstallScriptRunners(ScriptingContext& context) {
    context.repaintWindows = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    context.menuManager.Run = [&context](const std::string& templateName, const std::string& functionName,
                                         TProjekt* model) {
        ReportEscapes([&] { RunScriptTemplate(context, templateName, functionName, model); });
    };
    return [&context] { ReportEscapes([&] { RunEventScripts(context, kEventAppStart, nullptr); }); };
}

}  // namespace zentaro
