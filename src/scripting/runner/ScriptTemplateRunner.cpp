/*
 * Finds script templates by name and language and runs them with the standard objects, either one
 * by name or a series for an event. RunEventScripts first gathers names from the lists, then
 * passes each to RunScriptTemplate, which searches again by language. What is collected is thus a
 * name, not a particular template, and the one that runs is chosen by the search order.
 */
#include "scripting/runner/ScriptTemplateRunner.h"

#include <algorithm>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "project/definitions/DefinitionStore.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/GlobalSettings.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/objects/TSysUtils.h"
#include "scripting/objects/TVariables.h"
#include "scripting/objects/TZNAO_Translator.h"
#include "scripting/runner/RunObjects.h"
#include "scripting/runner/TemplateRun.h"

namespace zentaro {

TTemplate* FindScriptTemplate(const ScriptingContext& context, std::string_view name, std::string_view language,
                              TProjekt* model) {
    if (model != nullptr) {
        if (TTemplate* found = model->FindTemplateByLanguage(name, language, 0, {})) {
            return found;
        }
    }
    if (context.definitions == nullptr) {
        return nullptr;
    }
    // The built-in list comes first, so it wins over a user's system template of the same name and
    // language.
    for (const TTemplateList* list :
         {&context.definitions->TypeSets.SystemTemplates, &context.definitions->CustomTypeSets.SystemTemplates}) {
        if (TTemplate* found = list->FindTemplate(name, language, 0, {})) {
            return found;
        }
    }
    return nullptr;
}

ScriptObjects StandardScriptObjects(ScriptingContext& context, TTemplate& scriptTemplate, TProjekt* model) {
    ScriptObjects objects;
    objects.Name("Template", &scriptTemplate);
    objects.NameEngine("Scripting");
    NameTextStream(objects, context);
    NameLog(objects, context);
    objects.Own("SysUtils", std::make_unique<TSysUtils>(context), true);
    objects.Name("MenuManager", &context.menuManager);
    objects.Name("InterfaceList", &context.storage);
    NameSystem(objects, context);
    objects.Own("Variables", std::make_unique<TVariables>());
    objects.Own("Translator", std::make_unique<TZNAO_Translator>());
    NameProvided(objects, context, "Schema", model);
    // Without a model the name "Model" is unknown to the script, unlike in the console, where it
    // exists and is null.
    if (model != nullptr) {
        objects.Name("Model", model);
    }
    return objects;
}

void RunScriptTemplate(ScriptingContext& context, const std::string& templateName, const std::string& functionName,
                       TProjekt* model) {
    TTemplate* found = nullptr;
    // The language is the outer loop and the place the inner one. With "deu" as the setting, a
    // "deu" system template wins over a model template that exists only in "enu", because the
    // first pass already ends the search.
    for (const std::string_view language : {std::string_view(context.settings.defaultlanguage), std::string_view("enu"),
                                            std::string_view(TTemplate::kAnyUiLanguage)}) {
        found = FindScriptTemplate(context, templateName, language, model);
        if (found != nullptr) {
            break;
        }
    }
    if (found == nullptr) {
        return;
    }
    const TemplateRun run{*found, context.languages.GetLanguageName(found->LANGUAGE), model};
    RunTemplate(context, run, StandardScriptObjects(context, *found, model), [&](TScriptEngine2& engine) {
        Variant result;
        engine.RunMethod(JoinLines(found->VALUE), functionName, result);
    });
}

void CollectEventTemplates(const TTemplateList& templates, uint8_t kind, std::vector<std::string>& names) {
    for (int i = 0; i < templates.Count(); ++i) {
        const TTemplate& t = *templates.GetItem(i);
        // One failed condition is enough to skip a template: another event kind, no script
        // language, disabled, or not a main script.
        if (t.EVENTSCRIPTTYPE != kind || t.LANGUAGE == TTemplate::kNoLanguage || !t.ENABLED || !t.MAINSCRIPT) {
            continue;
        }
        // Upper case makes names compare without regard to case: "Start" in the model and "START"
        // in a system list give one entry, and so one run.
        std::string name = cp1250::UpperCase(t.NAME);
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
}

void RunEventScripts(ScriptingContext& context, uint8_t kind, TProjekt* model) {
    // All names are collected before the first script runs, so a script that changes a template
    // list cannot disturb the loops over it. First occurrence sets the order of the runs.
    std::vector<std::string> names;
    if (model != nullptr) {
        CollectEventTemplates(model->ModelTemplates, kind, names);
        if (const TCustom_Typ_Sady* custom = model->CustomTypeSet()) {
            CollectEventTemplates(custom->Templates, kind, names);
        }
    }
    if (context.definitions != nullptr) {
        CollectEventTemplates(context.definitions->TypeSets.SystemTemplates, kind, names);
        CollectEventTemplates(context.definitions->CustomTypeSets.SystemTemplates, kind, names);
    }
    for (const std::string& name : names) {
        RunScriptTemplate(context, name, "Main", model);
    }
}

}  // namespace zentaro
