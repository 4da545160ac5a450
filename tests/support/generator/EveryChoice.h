#pragma once

#include "generator/job/GenerationChoices.h"

namespace zentaro::testing {

// Every entity, every option box the database leaves enabled checked, every referential action
// declarative where the database can declare it, names as generated.
inline void ChooseEverything(GenerationChoices& choices) {
    for (int i = 0; i < kGenerationBoxCount; ++i) {
        if (choices.Option(static_cast<GenerationBox>(i)).enabled) {
            choices.SetOption(static_cast<GenerationBox>(i), true);
        }
    }
    for (int i = 0; i < kIntegrityComboCount; ++i) {
        choices.SetDeclarative(i, choices.ComboEnabled(i));
    }
    choices.CheckEntities(0, false);
    choices.NameCase = 0;
}

}  // namespace zentaro::testing
