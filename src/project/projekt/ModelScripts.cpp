/*
 * Tells which templates belong to a model and settles, through a state kept in the model, whether
 * its scripts may run.
 */
#include "project/projekt/ModelScripts.h"

#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "model/common/Text.h"
#include "model/objects/TTemplate.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

bool IsModelTemplate(const TTemplate& scriptTemplate) {
    return scriptTemplate.LEVEL == TTemplate::kModel || scriptTemplate.LEVEL == TTemplate::kEntity;
}

bool AllowModelScripts(TProjekt& model, UiPrompt& prompt) {
    // Without a prompt that can answer, the state stays NotAsked, so a later call with one that
    // can still asks.
    if (model.ScriptsOfModel == ScriptConsent::NotAsked && prompt.CanAnswer()) {
        // A model without a file name is named by its title block; only the file name is converted
        // from UTF-8.
        const std::string name = !model.FileName.empty() ? cp1250::FromUtf8(model.FileName.filename().string())
                                                         : model.TitleBlock.MODELNAME;
        const PromptAnswer answer =
            prompt.Ask(Format(kModelScriptsQuestion, name.c_str()), PromptIcon::Question, PromptButtons::YesNo);
        model.ScriptsOfModel = answer == PromptAnswer::Yes ? ScriptConsent::Allowed : ScriptConsent::Refused;
    }
    return model.ScriptsOfModel == ScriptConsent::Allowed;
}

}  // namespace zentaro
