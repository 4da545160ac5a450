#include "shell/logic/dialogs/TargetDatabaseChoice.h"

#include <algorithm>

#include "model/common/Cp1250.h"
#include "project/definitions/DefinitionStore.h"

namespace zentaro {

std::vector<DatabaseItem> OfferedDatabases(const DefinitionStore& definitions) {
    std::vector<DatabaseItem> items;
    for (const ttyp_sady* definition : definitions.OfferedTypeSets()) {
        items.push_back({definition->NAME, definition->ID});
    }
    return items;
}

std::vector<DatabaseItem> OfferedDatabasesByName(const DefinitionStore& definitions) {
    std::vector<DatabaseItem> items = OfferedDatabases(definitions);
    std::stable_sort(items.begin(), items.end(), [](const DatabaseItem& a, const DatabaseItem& b) {
        return cp1250::LowerCase(a.name) < cp1250::LowerCase(b.name);
    });
    return items;
}

}  // namespace zentaro
