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
    // A run through the program's run routine (the model counts it as running) with "Template",
    // "Variables", "Model", "Log", "RTF", "Scripting", "SysUtils" (members global), "TextStream",
    // "InterfaceList", "Schema", "HTML", "Translator", "MenuManager", "System", "ExportImage",
    // "Verify" and "ObjectLists" in this order; the provided ones only when their maker made one.
    bool RunTemplate(const TemplateRunRequest& request) override;

private:
    ScriptingContext& context_;
};

}  // namespace zentaro
