#pragma once

#include "generator/engine/IScriptHost.h"

namespace zentaro {

struct ScriptingContext;

// Runs the script templates of generator macros: an engine for the template with the model and
// the generator's objects ("Log" writes to the generator's log). A language the host does not run
// has told the user and answers false. Also the syntax check and the test runs of the templates
// editor.
class GeneratorScriptHost : public IScriptHost {
public:
    explicit GeneratorScriptHost(ScriptingContext& context) : context_(context) {}

    bool Run(const ScriptRequest& request, Variant& result) override;
    SyntaxCheck CheckSyntax(const std::string& language, const std::string& code, ScriptSyntaxError& error) override;
    // The run has the objects a script of the program's own runners gets that this layer makes:
    // "Template", "Variables", "Model", "Log", "Scripting", "SysUtils" (members global), "TextStream",
    // "InterfaceList", "Translator", "MenuManager", "System" and "ObjectLists".
    bool RunTemplate(const TemplateRunRequest& request) override;

private:
    ScriptingContext& context_;
};

}  // namespace zentaro
