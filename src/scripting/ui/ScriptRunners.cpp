#include "scripting/ui/ScriptRunners.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <exception>

#include "project/settings/ExceptionHandler.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/runner/ScriptTemplateRunner.h"

namespace zentaro {

namespace {

template <class Run>
void ReportingEscapes(Run&& run) {
    try {
        run();
    } catch (const std::exception& error) {
        if (CurrentExceptionHandler()) {
            CurrentExceptionHandler()(error);
        }
    }
}

}  // namespace

std::function<void()> InstallScriptRunners(ScriptingContext& context) {
    context.repaintWindows = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    context.menuManager.Run = [&context](const std::string& templateName, const std::string& functionName,
                                         TProjekt* model) {
        ReportingEscapes([&] { RunScriptTemplate(context, templateName, functionName, model); });
    };
    return [&context] { ReportingEscapes([&] { RunEventScripts(context, kEventAppStart, nullptr); }); };
}

}  // namespace zentaro
