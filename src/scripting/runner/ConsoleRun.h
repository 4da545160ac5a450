#pragma once

#include <cstdint>
#include <string>

#include "scripting/host/TScriptEngine.h"
#include "scripting/runner/ScriptObjects.h"

namespace zentaro {

struct ScriptingContext;
class TConsole;
class TProjekt;

// The console's objects, in their order: "Log" (the caller's), "SysUtils" (members global),
// "TextStream", "System", "Model" (null without a model), "InterfaceList", "Scripting",
// "Variables", "ObjectLists", and "Schema" (its messages written to the log) and, with a model,
// "ExportImage" from their providers.
ScriptObjects ConsoleScriptObjects(ScriptingContext& context, TConsole& log, TProjekt* model);

// One run of the console: the text (UTF-8: the user's own, no model text, so a string in it keeps
// every character until a model field refuses what the model cannot hold) in the script language
// of the id, on the model or none. The text belongs to no template, so nested templates come from the system
// lists only.
struct ConsoleScript {
    std::string text;
    // What its errors call it (Windows-1250): the file's name, or that it has none.
    std::string name;
    int32_t languageId = 0;
    TProjekt* model = nullptr;
    ScriptRunOptions options{};
};

// Runs the text's global code and then "Main" with the console's objects; the engine and the
// run's objects are freed afterwards, also when an error leaves. False when the language has no
// engine (the host has told the user); a missing "Main" raises EScriptingError.
bool RunConsoleScript(ScriptingContext& context, const ConsoleScript& script, TConsole& log);

}  // namespace zentaro
