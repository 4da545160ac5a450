/*
 * Copies the default texts out of the project's customisation at construction and writes edited
 * ones back on Close, marking the customisation changed before saving.
 */
#include "editors/logic/textobjects/PatternsLogic.h"

#include "project/definitions/DefinitionStore.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

PatternsLogic::PatternsLogic(TProjekt& project) : project_(project), customisation_(project.CustomTypeSet()) {
    if (customisation_ != nullptr) {
        // This is a copy that Close does not renew, so Loaded keeps giving the texts found at
        // construction.
        loaded_ = {customisation_->DEFAULTTRIGGER, customisation_->DEFAULTSTOREDPROCEDURE, customisation_->DEFAULTVIEW};
    }
}

void PatternsLogic::Edited() {
    if (customisation_ != nullptr) {
        customisation_->Changed = true;
    }
}

bool PatternsLogic::Close(const PatternTexts& texts) {
    if (customisation_ == nullptr) {
        return false;
    }
    customisation_->DEFAULTTRIGGER = texts.trigger;
    customisation_->DEFAULTSTOREDPROCEDURE = texts.procedure;
    customisation_->DEFAULTVIEW = texts.view;
    customisation_->Changed = true;
    return SaveCustomTypeSetsReported(project_.Global().Definitions(), project_.GetPrompt());
}

}  // namespace zentaro
