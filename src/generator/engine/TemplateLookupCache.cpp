#include "generator/engine/TemplateLookupCache.h"

#include "model/common/Text.h"
#include "model/objects/TTemplate.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

void TemplateLookupCache::Clear() {
    entries_.clear();
    bodies_.clear();
}

TTemplate* TemplateLookupCache::Find(const TProjekt& model, const std::string& name, int32_t ownerEntityId,
                                     int& level) {
    auto [it, added] = entries_.try_emplace(name);
    Entry& entry = it->second;
    if (added) {
        for (const TTemplate* t : model.ModelTemplates.Items()) {
            entry.byOwner =
                entry.byOwner || (t->ENABLED && t->LEVEL == TTemplate::kEntity && SameTextTrim(t->NAME, name));
        }
        entry.level = TTemplate::kError;
        entry.found = model.FindTemplate(name, 0, entry.level);
    }
    if (entry.byOwner) {
        level = TTemplate::kError;
        return model.FindTemplate(name, ownerEntityId, level);
    }
    if (entry.found != nullptr) {
        level = entry.level;
    }
    return entry.found;
}

std::string TemplateLookupCache::JoinedLines(const TTemplate& found) {
    std::string text;
    for (size_t i = 0; i < found.VALUE.size(); ++i) {
        if (i > 0) {
            text += "\r\n";
        }
        text += found.VALUE[i];
    }
    return text;
}

}  // namespace zentaro
