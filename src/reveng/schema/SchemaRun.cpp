/*
 * Runs the conversion of a schema into a new model and passes the result to its window. RunSchema
 * owns the model while it is converted, cleaned of zero bytes and checked for names, with each
 * finding logged to the schema, and then gives it up to OpenBuiltModel. Only fatal conversion
 * errors are stopped here, after ConvertWithDumpOffer has shown them.
 */
#include "reveng/schema/SchemaRun.h"

#include <string>

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Services.h"
#include "project/projekt/TProjekt.h"
#include "reveng/common/NameLimits.h"
#include "reveng/common/OriginalNames.h"
#include "reveng/common/ZeroBytes.h"
#include "reveng/schema/ConvertToModel.h"
#include "reveng/schema/ERVError.h"
#include "reveng/schema/TSchema.h"

namespace zentaro {

namespace {

std::string FatalErrorText(const ERVFatalError& error) {
    return std::string(error.what()) + "\rAn error occurred while reversing database." +
           "\rDo you wish to create a special file for further analysis" +
           "\rof errors? This file contains only information on your" + "\rdatabase structure and should be sent to " +
           kSupportAddress + "." + "\rAll user data will be maintained as confidential.";
}

}  // namespace

void ConvertWithDumpOffer(TSchema& schema, TProjekt& project, UiPrompt& prompt, SchemaRunHost& host) {
    try {
        ConvertToModel(schema, project);
    } catch (const ERVFatalError& error) {
        if (prompt.Ask(FatalErrorText(error), PromptIcon::Error, PromptButtons::YesNo) == PromptAnswer::Yes) {
            if (const std::optional<std::filesystem::path> file = host.ChooseDumpFile()) {
                schema.SaveToXmlFile(*file);
            }
        }
        // Rethrown whatever the user answered, so the caller never goes on with a model whose
        // conversion broke off.
        throw;
    }
}

void RunSchema(TSchema& schema, GlobalContext& global, SchemaRunHost& host) {
    // Freed on every way out unless its window took it: no failed run leaves a model behind.
    auto project = std::make_unique<TProjekt>(global);
    project->SetDatabase(schema.DatabaseId);
    try {
        ConvertWithDumpOffer(schema, *project, global.GetPrompt(), host);
    } catch (const ERVFatalError&) {
        // The user has already seen the error box, so nothing more is reported.
        return;
    }
    for (const std::string& line : reveng::DropZeroBytes(*project)) {
        schema.Log(line);
    }
    // LossyTexts is an optional callback; without one an empty list is passed. The result is kept
    // because it is logged now and shown once the window is open.
    const std::vector<std::string> changed =
        reveng::KeepOriginalNames(*project, schema.LossyTexts ? schema.LossyTexts() : std::vector<access::LossyText>{});
    for (const std::string& line : changed) {
        schema.Log(line);
    }
    for (const std::string& line : reveng::NamesOverTheLimits(*project)) {
        schema.Log(line);
    }
    // The model is moved away here, so every step that needs project has to come earlier.
    schema.SetModel(&OpenBuiltModel(std::move(project), schema.AutoLayout, host));
    if (!changed.empty()) {
        global.GetPrompt().Ask(reveng::ChangedNamesMessage(changed), PromptIcon::Information, PromptButtons::Ok);
    }
}

TProjekt& OpenBuiltModel(std::unique_ptr<TProjekt> model, bool autoLayout, SchemaRunHost& host) {
    model->RecalcMaxIds();
    // Taken before the call, because the host may empty the unique_ptr when its window takes the
    // model.
    TProjekt* built = model.get();
    if (!host.OpenModelWindow(model, autoLayout)) {
        throw ZNAO_Exception("The window of the new model could not be opened.");
    }
    return *built;
}

TProjekt& OpenGriddedModel(std::unique_ptr<TProjekt> model, SchemaRunHost& host) {
    TProjekt& built = OpenBuiltModel(std::move(model), false, host);
    host.SpreadOverlappingEntities(built);
    return built;
}

}  // namespace zentaro
