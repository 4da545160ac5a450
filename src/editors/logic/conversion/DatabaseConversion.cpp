/*
 * Offers the definitions a model can be converted to and runs the conversion, turning its
 * exceptions into an error box. The target list is built once, in the constructor, while Convert
 * looks the chosen ID up again in the definition store.
 */
#include "editors/logic/conversion/DatabaseConversion.h"

#include <algorithm>
#include <exception>

#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "project/definitions/DefinitionStore.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

std::vector<DefinitionChoice> EnabledDefinitionChoices(const DefinitionStore& definitions, int32_t leaveOut) {
    std::vector<DefinitionChoice> choices;
    for (const ttyp_sady* definition : definitions.OfferedTypeSets()) {
        if (definition->ID != leaveOut) {
            choices.push_back({definition->ID, definition->NAME});
        }
    }
    // Definitions whose names compare equal keep the order in which the store offers them.
    std::stable_sort(choices.begin(), choices.end(), [](const DefinitionChoice& a, const DefinitionChoice& b) {
        return cp1250::CompareText(a.name, b.name) < 0;
    });
    return choices;
}

DatabaseConversion::DatabaseConversion(const TProjekt& source, DefinitionStore& definitions, UiPrompt& prompt)
    : source_(source),
      definitions_(definitions),
      prompt_(prompt),
      targets_(EnabledDefinitionChoices(definitions, source.DATABASEID)) {}

std::unique_ptr<TProjekt> DatabaseConversion::Convert(int32_t targetId) const {
    if (targetId == source_.DATABASEID) {
        prompt_.Ask("Cannot convert to the same platform.", PromptIcon::Error, PromptButtons::Cancel);
        return nullptr;
    }
    ttyp_sady* target = definitions_.TypeSets.FindById(targetId);
    if (target == nullptr) {
        return nullptr;
    }
    // An exception from the conversion ends here: its text is shown and the caller gets nullptr
    // instead of a model.
    try {
        return ConvertModel(source_, *target, keep);
    } catch (const std::exception& error) {
        prompt_.ShowError(error.what());
        return nullptr;
    }
}

// Text kept for checking forces the report even when displayReport is off.
bool DatabaseConversion::ShowsReport(const TProjekt& converted) const {
    return displayReport || KeepsSqlToCheck(converted);
}

std::string DatabaseConversion::ReportCaption(int32_t targetId) const {
    // A definition that cannot be found leaves its name blank in the caption.
    const ttyp_sady* source = source_.TypeSet();
    const ttyp_sady* target = definitions_.TypeSets.FindById(targetId);
    return Format("Conversion report: %s to %s", source != nullptr ? source->NAME.c_str() : "",
                  target != nullptr ? target->NAME.c_str() : "");
}

}  // namespace zentaro
