/*
 * Collects the attributes that use one dictionary type in a single pass over the model's attribute
 * list.
 */
#include "editors/logic/dictionary/DictUsage.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

std::vector<DictUsageRow> DictTypeUsage(const TProjekt& project, int32_t dictTypeId) {
    std::vector<DictUsageRow> rows;
    for (const TAtribut* attribute : project.Attributes.Items()) {
        if (attribute->DATATYPEID == 0 && attribute->DICTTYPEID == dictTypeId) {
            const std::string& name = IsBlank(attribute->ROLENAME) ? attribute->NAME : attribute->ROLENAME;
            // The size is read before the row is added, so the first row gets 0 + 1 = 1.
            rows.push_back({static_cast<int>(rows.size()) + 1, project.GetEntityName(attribute->ENTITYID), name});
        }
    }
    return rows;
}

}  // namespace zentaro
