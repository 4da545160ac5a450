/*
 * Picks the reverse-engineering templates the wizard offers, one for each name, sorted by caption.
 * Where several share a name, the preferred language wins, then "enu", then the first one met. The
 * result holds the lists' own pointers, not copies.
 */
#include "reveng/wizard/TemplateChoice.h"

#include <strings.h>
#include <algorithm>

#include "project/templates/TTemplateList.h"

namespace zentaro::reveng {
namespace {

bool SameCode(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool Qualifies(const TTemplate& t) {
    return t.MAINSCRIPT && t.ENABLED && t.CATEGORY == kReverseEngineeringCategory;
}

}  // namespace

std::vector<TTemplate*> ReverseEngineeringTemplates(const std::vector<const TTemplateList*>& lists,
                                                    const std::string& preferredLanguage) {
    std::vector<TTemplate*> chosen;
    for (const TTemplateList* list : lists) {
        for (TTemplate* t : list->Items()) {
            if (!Qualifies(*t)) {
                continue;
            }
            auto listed =
                std::find_if(chosen.begin(), chosen.end(), [t](const TTemplate* c) { return c->NAME == t->NAME; });
            if (listed == chosen.end()) {
                chosen.push_back(t);
                continue;
            }
            const std::string& code = t->LANGUAGEWIN;
            // With "deu" preferred, templates met as "fra", "enu", "deu" replace one another in
            // turn, and a later "enu" no longer displaces "deu".
            bool better = SameCode(code, preferredLanguage) ||
                          (SameCode(code, "enu") && !SameCode((*listed)->LANGUAGEWIN, preferredLanguage));
            // Within one language the first template met stays.
            if (better && !SameCode(code, (*listed)->LANGUAGEWIN)) {
                *listed = t;
            }
        }
    }
    // Templates with equal captions keep the order in which their names were first met.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const TTemplate* a, const TTemplate* b) { return a->CAPTION < b->CAPTION; });
    return chosen;
}

}  // namespace zentaro::reveng
