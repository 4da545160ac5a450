#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

struct ScriptingContext;
class ScriptObjects;
class TProjekt;
class TTemplate;
class TTemplateList;

// Event kinds of script templates (EVENTSCRIPTTYPE).
inline constexpr uint8_t kEventNone = 0;
inline constexpr uint8_t kEventAppStart = 1;
inline constexpr uint8_t kEventHtmlTemplateLoad = 2;

// The script template of the name for the language code: with a model through the model's search
// (which also tries "---"), else, and when that finds nothing, in the built-in system templates and
// then in the user's. nullptr when none.
TTemplate* FindScriptTemplate(const ScriptingContext& context, std::string_view name, std::string_view language,
                              TProjekt* model);

// The objects every template run by name gets, in their order: "Template", "Scripting",
// "TextStream", "Log" (its output dropped), "SysUtils" (members global), "MenuManager",
// "InterfaceList", "System", "Variables", "Translator", "Schema" and, with a model, "Model".
// A provided object without a provider is left out.
ScriptObjects StandardScriptObjects(ScriptingContext& context, TTemplate& scriptTemplate, TProjekt* model);

// Runs the function of the template of the name (language: the "defaultlanguage" setting, then
// "enu", then "---") with the standard objects. A template found nowhere runs nothing, silently;
// a missing function raises EScriptingError after the run's clean-up.
void RunScriptTemplate(ScriptingContext& context, const std::string& templateName, const std::string& functionName,
                       TProjekt* model);

// Appends the upper-cased names of the list's enabled, executable script templates of the event
// kind that `names` does not hold yet.
void CollectEventTemplates(const TTemplateList& templates, uint8_t kind, std::vector<std::string>& names);

// Runs "Main" of every event template of the kind, each name once: with a model its templates and
// its database's user templates first, then the built-in and the user's system templates. An
// error of one ends the series.
void RunEventScripts(ScriptingContext& context, uint8_t kind, TProjekt* model);

}  // namespace zentaro
