#include "shell/logic/dialogs/EnabledDatabasesLogic.h"

#include "model/common/Services.h"
#include "project/definitions/DefinitionStore.h"

namespace zentaro {

EnabledDatabasesLogic::EnabledDatabasesLogic(DefinitionStore& definitions, UiPrompt& prompt)
    : definitions_(definitions), prompt_(prompt) {
    for (int i = 0; i < definitions_.TypeSets.Count(); ++i) {
        const ttyp_sady& definition = *definitions_.TypeSets.GetItem(i);
        items_.push_back({definition.ID, definition.NAME, definition.DESCRIPTION, definition.DISABLED,
                          definitions_.IsOffered(definition.ID)});
    }
}

bool EnabledDatabasesLogic::SetChecked(int index, bool checked) {
    EnabledDatabaseItem& item = items_.at(static_cast<size_t>(index));
    definitions_.RecordOffered(item.id, checked);
    item.checked = checked;
    return SaveCustomTypeSetsReported(definitions_, prompt_);
}

}  // namespace zentaro
