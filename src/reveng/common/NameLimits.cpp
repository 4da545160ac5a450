#include "reveng/common/NameLimits.h"

#include "project/projekt/TProjekt.h"
#include "project/verify/ScriptObstacles.h"

namespace zentaro::reveng {

std::vector<std::string> NamesOverTheLimits(const TProjekt& model) {
    const ScriptObstacles obstacles(model);
    std::vector<std::string> found;
    for (const TEntita* table : model.Entities.Items()) {
        obstacles.LongNames(*table, found);
    }
    for (const TDict_item* domain : model.DictTypes.Items()) {
        obstacles.LongName(*domain, found);
    }
    for (std::string& line : found) {
        line = "Warning: " + line;
    }
    return found;
}

}  // namespace zentaro::reveng
