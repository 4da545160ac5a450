/*
 * Opens the script dialog for one named template, on request of a running script.
 * InstallExecuteScript stores a callback in the context; each call passes through
 * ShowExecuteScript, which applies the optional caption, entry function and size and then blocks
 * until the window closes.
 */
#include "scripting/ui/dialogs/Tf_ExecuteScript.h"

#include "model/common/Cp1250.h"
#include "scripting/dialogs/ExecuteScript.h"
#include "scripting/host/ScriptingContext.h"

namespace zentaro {

Tf_ExecuteScript::Tf_ExecuteScript(TGlobal& program, ScriptingContext& context, TProjekt* model,
                                   const std::string& templateName)
    : Tf_ExecScript(program, context, model) {
    auto dialog = std::make_unique<ExecuteScript>(SetupFor());
    // Must be set before Open, which runs Init.
    dialog->TemplateName = templateName;
    Open(std::move(dialog));
}

void ShowExecuteScript(TGlobal& program, ScriptingContext& context, TProjekt* model, const std::string& caption,
                       const std::string& templateName, const std::string& functionName, int32_t width,
                       int32_t height) {
    Tf_ExecuteScript dialog(program, context, model, templateName);
    if (!caption.empty()) {
        dialog.setWindowTitle(QString::fromStdString(cp1250::ToUtf8(caption)));
    }
    if (!functionName.empty()) {
        dialog.Dialog().EntryFunction = functionName;
    }
    // One given side is enough; RequestSize keeps the current value for a side that is 0.
    if (width != 0 || height != 0) {
        dialog.RequestSize(width, height);
    }
    dialog.exec();
}

void InstallExecuteScript(TGlobal& program, ScriptingContext& context, std::function<TProjekt*()> activeModel) {
    context.executeScript = [&program, &context, activeModel = std::move(activeModel)](
                                const std::string& caption, const std::string& templateName,
                                const std::string& functionName, int32_t width, int32_t height) {
        // The model is asked for at each opening, not at installation. An empty activeModel means
        // no model.
        ShowExecuteScript(program, context, activeModel ? activeModel() : nullptr, caption, templateName, functionName,
                          width, height);
    };
}

}  // namespace zentaro
