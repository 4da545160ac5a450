/*
 * Runs the template that writes the script for altering a database from an old model to a new one.
 * RunAlterScript finds the template in the new model, asks leave if it came with the model, and
 * checks the ticked tables for what the database would refuse. Only then does it build the named
 * objects and start the engine. Each early exit has its own outcome or shares Refused, and the log
 * and prompt carry the details.
 */
#include "scripting/runner/AlterScriptRun.h"

#include <memory>

#include "model/common/Text.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/ModelScripts.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/GlobalSettings.h"
#include "project/settings/TListScriptLang.h"
#include "project/verify/ScriptObstacles.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/TConsole.h"
#include "scripting/objects/TSysUtils.h"
#include "scripting/runner/RunObjects.h"
#include "scripting/runner/TemplateRun.h"
#include "versions/compare/TProjZmenaPredek.h"
#include "versions/compare/TProjZmeny.h"

namespace zentaro {

// Searches the new model, not the old one, under the default language from the settings. The
// caller takes null to mean there is no template.
TTemplate* FindAlterScriptTemplate(const ScriptingContext& context, TProjekt& newModel) {
    return newModel.FindTemplateByLanguage(kAlterScriptTemplateName, context.settings.defaultlanguage, 0, {});
}

// "Model" and "NewModel" are two names for one object, so a change through either shows in both.
// Apart from SysUtils, which is handed over, the entries named from the run are addresses of the
// caller's objects, which must outlive the script.
ScriptObjects AlterScriptObjects(ScriptingContext& context, const AlterScriptRun& run) {
    ScriptObjects objects;
    NameTextStream(objects, context);
    objects.Name("Log", &run.log);
    objects.Own("SysUtils", std::make_unique<TSysUtils>(context), true);
    objects.Name("Model", &run.newModel);
    objects.Name("NewModel", &run.newModel);
    objects.Name("OldModel", &run.oldModel);
    objects.Name("Changes", &run.changes);
    objects.NameEngine("Scripting");
    return objects;
}

namespace {

// What the database would refuse of the new model's ticked tables: logged and shown, and nothing
// is written. What it takes with a warning is logged.
bool RefusedForObstacles(ScriptingContext& context, const AlterScriptRun& run) {
    const ScriptObstacles obstacles(run.newModel, NamesTheDatabaseWrites(run.newModel));
    ScriptFindings found;
    std::vector<const TEntita*> tables;
    for (int i = 0; i < run.changes.Entities.Count(); ++i) {
        const TProjZmenaPredek& item = *run.changes.Entities.GetItem(i);
        // Skips items that are not ticked, and those whose new object is null or no table, since
        // the cast gives null for both.
        if (const auto* table = dynamic_cast<const TEntita*>(item.NewObject()); table != nullptr && item.Selected) {
            obstacles.Table(*table, found);
            tables.push_back(table);
        }
    }
    // Takes the full list, so it has to follow the loop; a clash between two names shows only when
    // the tables are seen together.
    obstacles.ShortenedAlike(tables, found);
    for (const std::string& line : found.warnings) {
        run.log.Writeln("Warning: " + line);
    }
    // Warnings alone do not stop the run: two warnings and no error leave two log lines and return
    // false.
    if (found.errors.empty()) {
        return false;
    }
    const std::string message =
        Format("The alter script was not written: the database cannot take %d of the model's objects as they stand.",
               static_cast<int>(found.errors.size()));
    for (const std::string& line : found.errors) {
        run.log.Writeln("Error: " + line);
    }
    run.log.Writeln(message);
    // The dialog repeats the error lines from the log below the summary; warnings appear in the
    // log only.
    context.prompt.ShowError(message + "\r\n" + JoinLines(found.errors));
    return true;
}

}  // namespace

// The order matters: the template is needed before its origin can be judged, and both refusals
// come before the engine starts, so a refused run executes no script.
AlterScriptOutcome RunAlterScript(ScriptingContext& context, const AlterScriptRun& run) {
    TTemplate* found = FindAlterScriptTemplate(context, run.newModel);
    if (found == nullptr) {
        // The model may have no type set; the message then carries an empty name.
        const ttyp_sady* definition = run.newModel.TypeSet();
        context.prompt.ShowError(Format(kNoAlterScriptMessage, definition != nullptr ? definition->NAME.c_str() : ""));
        return AlterScriptOutcome::NoTemplate;
    }
    // A template that came inside a model file runs only with the user's leave; the answer is the
    // one the generator and the templates editor share.
    if (IsModelTemplate(*found)) {
        auto* owner = dynamic_cast<TProjekt*>(found->Owner());
        // A template whose owner is not a project is refused without a question, as there is no
        // project to ask about.
        if (owner == nullptr || !AllowModelScripts(*owner, context.prompt)) {
            return AlterScriptOutcome::Refused;
        }
    }
    if (RefusedForObstacles(context, run)) {
        return AlterScriptOutcome::Refused;
    }
    TemplateRun templateRun{*found, context.languages.GetLanguageName(found->LANGUAGE), &run.newModel, run.options,
                            run.onScriptError};
    // The template's lines are joined into one text and run as the main script. Its result value
    // is dropped: the outcome depends only on what RunTemplate returns, and false is reported as
    // NoEngine.
    const bool ran = RunTemplate(context, templateRun, AlterScriptObjects(context, run), [&](TScriptEngine2& engine) {
        Variant result;
        engine.RunMain(JoinLines(found->VALUE), result);
    });
    return ran ? AlterScriptOutcome::Ran : AlterScriptOutcome::NoEngine;
}

}  // namespace zentaro
