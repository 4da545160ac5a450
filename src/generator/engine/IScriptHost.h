#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/automation/Variant.h"

namespace zentaro {

class GeneratorLog;
class TProjekt;
class TTemplate;
class TTemplateVariableList;

// One run of a script template from a template: the template's text, the language it runs in, the
// function to call and, for calls with arguments, the arguments.
struct ScriptRequest {
    const TTemplate& scriptTemplate;
    std::string language;
    std::string function;
    // With arguments: the text is loaded and the function called with them. Without: the function
    // is run on the text, without arguments.
    bool withArguments = false;
    std::vector<Variant> args;
    TProjekt& model;
    GeneratorLog& log;
};

// Where a script text failed to compile, from 0.
struct ScriptSyntaxError {
    int32_t line = 0;
    int32_t column = 0;
};
enum class SyntaxCheck { Passed, Failed, NoEngine };

// A test run of a script template's function in the templates editor: with the program's standard
// objects, the model, the editor's "Log" and its "Variables", which the run reads and defines.
struct TemplateRunRequest {
    TTemplate& scriptTemplate;
    std::string language;
    std::string function;
    TProjekt& model;
    TTemplateVariableList& variables;
    GeneratorLog& log;
    // Every script error of the run (line and column from 0); the run's own error box is not shown.
    std::function<void(const std::string& source, const std::string& description, int32_t line, int32_t column)>
        onError;
};

// Runs the script templates of the generator: gives the script the program's standard objects
// ("Model", "Template", "Log" …), runs it and reports script errors itself. The program installs
// the scripting subsystem's host; tests install a fake.
class IScriptHost {
public:
    virtual ~IScriptHost() = default;
    // False when no engine could start for the language (nothing ran, result untouched).
    virtual bool Run(const ScriptRequest& request, Variant& result) = 0;
    // Compiles the text without running any of it; a failure has shown the engine's error box.
    virtual SyntaxCheck CheckSyntax(const std::string& language, const std::string& code, ScriptSyntaxError& error) {
        return SyntaxCheck::NoEngine;
    }
    // False when no engine could start for the language. A missing function and script errors end
    // the run quietly (errors go to onError).
    virtual bool RunTemplate(const TemplateRunRequest& request) { return false; }
};

}  // namespace zentaro
