#pragma once

#include <string>
#include <vector>

#include "model/automation/Variant.h"

namespace zentaro {

class GeneratorLog;
class TProjekt;
class TTemplate;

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

// Runs the script templates of the generator: gives the script the program's standard objects
// ("Model", "Template", "Log" …), runs it and reports script errors itself. The program installs
// the scripting subsystem's host; tests install a fake.
class IScriptHost {
public:
    virtual ~IScriptHost() = default;
    // False when no engine could start for the language (nothing ran, result untouched).
    virtual bool Run(const ScriptRequest& request, Variant& result) = 0;
};

}  // namespace zentaro
