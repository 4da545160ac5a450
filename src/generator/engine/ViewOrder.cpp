#include "generator/engine/ViewOrder.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

#include "generator/engine/MadeNames.h"
#include "model/objects/CodeCreatedName.h"
#include "model/objects/TTrigger.h"

namespace zentaro {

std::vector<TTrigger*> ViewsInMakingOrder(const std::vector<TTrigger*>& views, const SqlLexicon& lexicon) {
    std::unordered_multimap<std::string, size_t> byName;
    for (size_t i = 0; i < views.size(); ++i) {
        byName.emplace(MadeNameKey(CreatedNameOf(*views[i], lexicon), lexicon), i);
    }
    enum class Mark { None, Visiting, Done };
    std::vector<Mark> marks(views.size(), Mark::None);
    std::vector<TTrigger*> ordered;
    ordered.reserve(views.size());
    const std::function<void(size_t)> visit = [&](size_t i) {
        marks[i] = Mark::Visiting;
        std::vector<size_t> read;
        for (const std::string& name : NamesReadIn(views[i]->GetViewSource(), lexicon)) {
            const auto [first, last] = byName.equal_range(name);
            for (auto it = first; it != last; ++it) {
                read.push_back(it->second);
            }
        }
        std::sort(read.begin(), read.end());
        for (const size_t other : read) {
            if (marks[other] == Mark::None) {
                visit(other);
            }
        }
        marks[i] = Mark::Done;
        ordered.push_back(views[i]);
    };
    for (size_t i = 0; i < views.size(); ++i) {
        if (marks[i] == Mark::None) {
            visit(i);
        }
    }
    return ordered;
}

}  // namespace zentaro
