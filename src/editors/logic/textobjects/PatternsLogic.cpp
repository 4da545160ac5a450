#include "editors/logic/textobjects/PatternsLogic.h"

#include <exception>

#include "project/definitions/DefinitionStore.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

PatternsLogic::PatternsLogic(TProjekt& project) : project_(project), customisation_(project.CustomTypeSet()) {
    if (customisation_ != nullptr) {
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
    try {
        project_.Global().Definitions().SaveCustomTypeSets();
        return true;
    } catch (const std::exception& error) {
        // The error names the file; the flag stays set for the next save.
        project_.GetPrompt().ShowError(error.what());
        return false;
    }
}

}  // namespace zentaro
