#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"

// Paths along identifying relationships, from parent to child. The walks keep their stack on the
// heap and remember every entity they finished, so neither the depth of a chain nor diamonds
// (where the number of paths doubles with each level) can exhaust them.
namespace zentaro {

namespace {

struct Edge {
    int32_t relationId;
    int32_t childId;
};

// The identifying relationships by parent, in list order.
std::unordered_map<int32_t, std::vector<Edge>> IdentifyingChildren(const TList_relace& relations) {
    std::unordered_map<int32_t, std::vector<Edge>> children;
    for (const TRelace* relation : relations.Items()) {
        if (relation->TYPE == TRelace::kIdentifying) {
            children[relation->PARENTENTITYID].push_back({relation->ID, relation->CHILDENTITYID});
        }
    }
    return children;
}

const std::vector<Edge>& EdgesOf(const std::unordered_map<int32_t, std::vector<Edge>>& children, int32_t parentId) {
    static const std::vector<Edge> kNone;
    const auto it = children.find(parentId);
    return it != children.end() ? it->second : kNone;
}

}  // namespace

bool CheckIdentifyingLoops(const TProjekt& project) {
    const auto children = IdentifyingChildren(project.Relations);
    enum class State { OnPath, Done };
    std::unordered_map<int32_t, State> states;
    // Depth first; an entity met again while it is still on the path closes a loop.
    std::vector<std::pair<int32_t, size_t>> path;  // entity and its next edge
    for (const TEntita* entity : project.Entities.Items()) {
        if (states.contains(entity->ID)) {
            continue;
        }
        states[entity->ID] = State::OnPath;
        path.push_back({entity->ID, 0});
        while (!path.empty()) {
            auto& [current, next] = path.back();
            const std::vector<Edge>& edges = EdgesOf(children, current);
            if (next == edges.size()) {
                states[current] = State::Done;
                path.pop_back();
                continue;
            }
            const int32_t child = edges[next++].childId;
            const auto state = states.find(child);
            if (state == states.end()) {
                states[child] = State::OnPath;
                path.push_back({child, 0});
            } else if (state->second == State::OnPath) {
                return false;
            }
        }
    }
    return true;
}

bool IdentifyingPathExists(const TProjekt& project, int32_t fromEntityId, int32_t toEntityId,
                           int32_t ignoredRelationId) {
    // An identifying relationship of an entity to itself would close a loop at once.
    if (fromEntityId == toEntityId) {
        return true;
    }
    const auto children = IdentifyingChildren(project.Relations);
    std::unordered_set<int32_t> seen{fromEntityId};
    std::vector<int32_t> pending{fromEntityId};
    while (!pending.empty()) {
        const int32_t current = pending.back();
        pending.pop_back();
        for (const Edge& edge : EdgesOf(children, current)) {
            if (edge.relationId == ignoredRelationId) {
                continue;
            }
            if (edge.childId == toEntityId) {
                return true;
            }
            if (seen.insert(edge.childId).second) {
                pending.push_back(edge.childId);
            }
        }
    }
    return false;
}

}  // namespace zentaro
