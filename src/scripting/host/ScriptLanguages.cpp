/*
 * Picks the script engine from a fixed table of names. Both rows lead to the same maker, so they
 * differ only in the name that the engine's errors carry.
 */
#include "scripting/host/ScriptLanguages.h"

#include "model/common/Text.h"
#include "scripting/js/JsLanguage.h"

namespace zentaro {

namespace {

struct LanguageEntry {
    std::string_view name;
    std::unique_ptr<ScriptLanguage> (*create)(ScriptEngineSetup);
};

constexpr LanguageEntry kLanguages[] = {
    {"JScript", &js::CreateJsLanguage},
    {"JavaScript", &js::CreateJsLanguage},
};

}  // namespace

std::unique_ptr<ScriptLanguage> CreateScriptLanguage(std::string_view name, ScriptEngineSetup setup) {
    for (const LanguageEntry& entry : kLanguages) {
        // " jscript " matches the first row, and the engine is told "JScript".
        if (SameTextTrim(entry.name, name)) {
            setup.languageName = entry.name;  // error sources name the language as we spell it
            return entry.create(std::move(setup));
        }
    }
    return nullptr;
}

}  // namespace zentaro
