#include "reveng/common/NameLimits.h"

#include "project/projekt/TProjekt.h"
#include "project/verify/ScriptObstacles.h"

namespace zentaro::reveng {

std::vector<std::string> NamesOverTheLimits(const TProjekt& model) {
    // Every name read is one a script would write again.
    const ScriptObstacles obstacles(model, WrittenNames{});
    ScriptFindings found;
    for (const TEntita* table : model.Entities.Items()) {
        obstacles.LongNames(*table, found);
    }
    for (const TDict_item* domain : model.DictTypes.Items()) {
        obstacles.LongName(*domain, found);
    }
    obstacles.ShortenedAlike(found);
    std::vector<std::string> lines;
    for (const std::vector<std::string>* part : {&found.errors, &found.warnings}) {
        for (const std::string& line : *part) {
            lines.push_back("Warning: " + line);
        }
    }
    return lines;
}

}  // namespace zentaro::reveng
