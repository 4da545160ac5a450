/*
 * Asks whether the model's scripts may run and keeps the answer in the model, so that later calls
 * return it without a prompt.
 */
#include "project/projekt/ModelScriptConsent.h"

#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "model/common/Text.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

bool ModelScriptsAllowed(TProjekt& model, UiPrompt& prompt) {
    if (model.ScriptsOfModel == ScriptConsent::NotAsked && prompt.CanAnswer()) {
        const std::string name = cp1250::FromUtf8(model.FileName.filename().string());
        const PromptAnswer answer =
            prompt.Ask(Format(kModelScriptsQuestion, name.c_str()), PromptIcon::Question, PromptButtons::YesNo);
        // Anything but Yes is stored as a refusal, which ends the NotAsked state and so the
        // asking.
        model.ScriptsOfModel = answer == PromptAnswer::Yes ? ScriptConsent::Allowed : ScriptConsent::Refused;
    }
    return model.ScriptsOfModel == ScriptConsent::Allowed;
}

}  // namespace zentaro
