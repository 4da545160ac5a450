/*
 * Picks one verification template and runs it as a script against a model, turning what it reports
 * into text lines and a pass or fail result. The search walks an ordered list of template sources
 * once per language. The run hands the script a set of named objects, among them a collector that
 * shares the model and gathers the findings. Script errors end up in that same collector through a
 * callback, and are also counted apart from it. The collector has to be created before the run and
 * read after it, because its lines are copied out only at the end.
 */
#include "scripting/model/VerifyByScript.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/common/Services.h"
#include "model/objects/TTemplate.h"
#include "project/definitions/DefinitionStore.h"
#include "project/projekt/ModelScripts.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/GlobalSettings.h"
#include "project/settings/TListScriptLang.h"
#include "project/templates/TTemplateList.h"
#include "project/verify/TVerify.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/TConsoleStringList.h"
#include "scripting/objects/TCustomListFactory.h"
#include "scripting/objects/TSysUtils.h"
#include "scripting/objects/TVariables.h"
#include "scripting/objects/TZNAO_Translator.h"
#include "scripting/runner/RunObjects.h"
#include "scripting/runner/TemplateRun.h"

namespace zentaro {

namespace {

TemplateCategories VerificationCategories() {
    TemplateCategories categories;
    categories.set(kVerificationCategory);
    return categories;
}

// The order of the list is the search priority, since the caller takes the first match. The
// pointers are borrowed from the model and the definition store, so the list must not outlive
// either. A missing type set or store just adds no list.
std::vector<const TTemplateList*> VerificationSources(const ScriptingContext& context, TProjekt* model,
                                                      bool modelTemplates) {
    std::vector<const TTemplateList*> sources;
    const DefinitionStore* definitions = context.definitions;
    if (model != nullptr) {
        if (modelTemplates) {
            sources.push_back(&model->ModelTemplates);
        }
        if (const TCustom_Typ_Sady* custom = model->CustomTypeSet()) {
            sources.push_back(&custom->Templates);
        }
        if (definitions != nullptr) {
            sources.push_back(&definitions->CustomTypeSets.SystemTemplates);
        }
        if (const ttyp_sady* builtIn = model->TypeSet()) {
            sources.push_back(&builtIn->Templates);
        }
        if (definitions != nullptr) {
            sources.push_back(&definitions->TypeSets.SystemTemplates);
        }
    } else if (definitions != nullptr) {
        sources.push_back(&definitions->TypeSets.SystemTemplates);
        sources.push_back(&definitions->CustomTypeSets.SystemTemplates);
    }
    return sources;
}

// Decides whether the user's leave is needed at all. It takes no user language, so a template that
// the later search would pass over for its language still counts here.
bool HoldsVerificationTemplate(const TProjekt& model) {
    for (int i = 0; i < model.ModelTemplates.Count(); ++i) {
        const TTemplate& candidate = *model.ModelTemplates.GetItem(i);
        if (candidate.ENABLED && candidate.LANGUAGE != TTemplate::kNoLanguage &&
            candidate.CATEGORY == kVerificationCategory && SameTextTrim(candidate.NAME, kVerificationTemplateName)) {
            return true;
        }
    }
    return false;
}

// "Script error in Main, line 3: ..." (the line counted from 1).
std::string ScriptErrorLine(const std::string& step, const std::string& description, int32_t line) {
    return Format("Script error in %s, line %d: ", step.c_str(), line + 1) + description;
}

}  // namespace

// Language outranks source, because the sources are the inner loop: a built-in template in the
// requested language wins over the model's own template in "ENU". Swapping the loops would reverse
// that.
TTemplate* FindVerificationTemplate(const ScriptingContext& context, std::string_view name, std::string_view language,
                                    TProjekt* model, bool modelTemplates) {
    const std::vector<const TTemplateList*> sources = VerificationSources(context, model, modelTemplates);
    const TemplateCategories categories = VerificationCategories();
    for (const std::string_view code : std::array<std::string_view, 3>{language, "ENU", TTemplate::kAnyUiLanguage}) {
        // An empty language would be a pointless first pass, so the search goes straight on to
        // "ENU".
        if (code.empty()) {
            continue;
        }
        for (const TTemplateList* list : sources) {
            if (TTemplate* found = list->FindTemplate(name, code, 0, categories)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Leave is asked for only when the model holds a candidate, as the || stops early otherwise. A
// refusal removes just the model's own templates, so a template from another source can still be
// found and run.
bool VerifyByScript(ScriptingContext& context, TProjekt& model, StringList& lines, VerifyScope scope) {
    // Templates that came with the model file run only with the user's leave.
    const bool modelTemplates = !HoldsVerificationTemplate(model) || AllowModelScripts(model, context.prompt);
    TTemplate* found = FindVerificationTemplate(context, kVerificationTemplateName, context.settings.defaultlanguage,
                                                &model, modelTemplates);
    if (found == nullptr) {
        return true;
    }
    TTemplate& verification = *found;
    // Declared before the run, so it outlives the engine and the other objects.
    TVerify collector;
    collector.Model = &model;
    collector.LoadOptions();
    // This has to follow LoadOptions, so that the model's stored options cannot turn these checks
    // on again.
    if (scope == VerifyScope::DatabaseScript) {
        collector.DfdChecks = false;
        collector.DfdAgainstErd = false;
    }
    // The error callback captures this by reference and so names the stage that is current when an
    // error arrives: the template's name while parsing, then "DefineVariables", then "Main".
    // Update it before each call.
    std::string step = verification.NAME;
    // A failed script never passes, whatever it set the counts to.
    int scriptErrors = 0;
    TemplateRun run{verification, context.languages.GetLanguageName(verification.LANGUAGE), &model, {}, {}};
    run.onScriptError = [&collector, &step, &scriptErrors](TScriptEngine&, const std::string&,
                                                           const std::string& description, int32_t line, int32_t) {
        ++scriptErrors;
        collector.AddError(ScriptErrorLine(step, description, line));
    };

    // Name lends the script an object that is owned elsewhere, while Own hands over one made for
    // this run. Lent objects must therefore stay alive until RunTemplate returns.
    ScriptObjects objects;
    objects.Name("Template", &verification);
    objects.NameEngine("Scripting");
    NameTextStream(objects, context);
    if (context.dates != nullptr) {
        // Its lines are the script's own business: they never reach the check's lines.
        objects.Own("Log",
                    std::make_unique<TConsoleStringList>(*context.dates, context.repaintWindows, context.settings));
    }
    objects.Own("SysUtils", std::make_unique<TSysUtils>(context), true);
    objects.Name("MenuManager", &context.menuManager);
    objects.Name("InterfaceList", &context.storage);
    NameSystem(objects, context);
    objects.Own("Variables", std::make_unique<TVariables>());
    // Kept in a local until its language is set, because the move below gives it away.
    auto translator = std::make_unique<TZNAO_Translator>();
    translator->CurrentLng = verification.LANGUAGEWIN;
    objects.Own("Translator", std::move(translator));
    objects.Name("Model", &model);
    objects.Own("ObjectLists", std::make_unique<TCustomListFactory>(context.prompt));
    objects.Name("Verify", &collector);

    const bool ran = RunTemplate(context, run, std::move(objects), [&](TScriptEngine2& engine) {
        // Leaves only this callback, not the function. A parse error that reached onScriptError is
        // already counted and still fails the check at the end.
        if (!engine.ParseScriptText(JoinLines(verification.VALUE))) {
            return;
        }
        Variant result;
        DispId id = kDispIdUnknown;
        // Looked up first because the method is optional; a script without it goes straight to
        // "Main".
        if (engine.GetMethodDispId("DefineVariables", id) == DispStatus::Ok) {
            step = "DefineVariables";
            engine.ExecuteMethod(step, result);
        }
        step = "Main";
        // An exception from "Main" becomes an error line here, so the lines collected before it
        // are still handed to the caller.
        try {
            engine.ExecuteMethod(step, result);
        } catch (const EScriptingError& error) {
            ++scriptErrors;
            collector.AddError(error.what());
        }
    });
    // When the template could not run, the result is a pass and the caller's lines stay untouched.
    if (!ran) {
        return true;
    }
    lines.insert(lines.end(), collector.Lines.begin(), collector.Lines.end());
    return collector.ErrorCount == 0 && scriptErrors == 0;
}

void RegisterVerifyObject(RunObjectProviders& providers) {
    // Each call builds a new collector and passes its ownership to the caller, so runs share no
    // counts or lines.
    providers.Register("Verify", [](TProjekt* model) {
        auto verify = std::make_unique<TVerify>();
        verify->Model = model;
        verify->LoadOptions();
        return std::unique_ptr<TZNAO>(std::move(verify));
    });
}

}  // namespace zentaro
