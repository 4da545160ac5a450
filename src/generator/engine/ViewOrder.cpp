/*
 * Orders views with a depth-first walk over the names their texts read, adding a view to the
 * result after the views it depends on. The names the views create are indexed first, because a
 * text may mention a view that comes later in the list. Each view appears once in the result.
 */
#include "generator/engine/ViewOrder.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

#include "model/common/MadeNames.h"
#include "model/objects/CodeCreatedName.h"
#include "model/objects/TTrigger.h"

namespace zentaro {

std::vector<TTrigger*> ViewsInMakingOrder(const std::vector<TTrigger*>& views, const SqlLexicon& lexicon) {
    std::vector<NameRead> made(views.size());
    std::unordered_multimap<std::string, size_t> byName;
    for (size_t i = 0; i < views.size(); ++i) {
        const std::vector<NameRead> parts = QualifiedNamesReadIn(CreatedNameOf(*views[i], lexicon), lexicon);
        // A view whose created name can't be read keeps an empty name; it is still visited and
        // ordered.
        if (!parts.empty()) {
            made[i] = parts.back();
        }
        byName.emplace(made[i].name, i);
    }
    enum class Mark { None, Visiting, Done };
    std::vector<Mark> marks(views.size(), Mark::None);
    std::vector<TTrigger*> ordered;
    ordered.reserve(views.size());
    const std::function<void(size_t)> visit = [&](size_t i) {
        // Marked before the recursion so that a ring ends. If A names B and B names A, visiting A
        // visits B, which finds A already marked and is added first: B, A.
        marks[i] = Mark::Visiting;
        std::vector<size_t> read;
        // A name qualified by another schema is not a view of the same name elsewhere (the text's
        // own CREATE VIEW s1.v is not s2.v).
        for (const NameRead& name : QualifiedNamesReadIn(views[i]->GetViewSource(), lexicon)) {
            const auto [first, last] = byName.equal_range(name.name);
            for (auto it = first; it != last; ++it) {
                if (MayName(name, made[it->second])) {
                    read.push_back(it->second);
                }
            }
        }
        // Restores the given order among the views read, as they were collected in the order of
        // the text. Duplicates do no harm, because the mark is tested again before each visit.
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
