#include "project/dfd/ProcessTree.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "model/lists/TList_Proces.h"

namespace zentaro {

std::vector<TProces*> ProcessesBelow(const TList_Proces& processes, int32_t levelId, bool originalsOnly) {
    std::vector<TProces*> found;
    std::unordered_set<int32_t> passed{levelId};
    // Explicit stack of (level, next list index to look at): a deep tree must not exhaust the
    // call stack.
    std::vector<std::pair<int32_t, int>> stack{{levelId, 0}};
    while (!stack.empty()) {
        const int32_t level = stack.back().first;
        int next = stack.back().second;
        TProces* child = nullptr;
        for (; next < processes.Count(); ++next) {
            TProces* process = processes.GetItem(next);
            if (process->PROCESSID == level && (!originalsOnly || process->IsMaster()) &&
                passed.insert(process->ID).second) {
                child = process;
                ++next;
                break;
            }
        }
        stack.back().second = next;
        if (child == nullptr) {
            stack.pop_back();
            continue;
        }
        found.push_back(child);
        stack.emplace_back(child->ID, 0);
    }
    return found;
}

int32_t DeepestProcessChain(const TList_Proces& processes) {
    std::unordered_map<int32_t, int32_t> parentOf;
    for (const TProces* process : processes.Items()) {
        parentOf.emplace(process->ID, process->PROCESSID);
    }
    // By ID, the processes a walk up from that process passes, once known.
    std::unordered_map<int32_t, int32_t> depthOf{{0, 0}};
    int32_t deepest = 0;
    std::vector<int32_t> chain;
    std::unordered_set<int32_t> onChain;
    for (const auto& [id, parent] : parentOf) {
        chain.clear();
        onChain.clear();
        int32_t at = id;
        // Up to a process of known depth, the top level, a missing container or a circle.
        while (!depthOf.contains(at)) {
            const auto up = parentOf.find(at);
            if (up == parentOf.end() || !onChain.insert(at).second) {
                break;
            }
            chain.push_back(at);
            at = up->second;
        }
        const auto known = depthOf.find(at);
        int32_t depth = known != depthOf.end() ? known->second : 0;
        size_t below = chain.size();
        if (onChain.contains(at)) {
            // Every walk from a process on the circle passes the whole circle.
            below = static_cast<size_t>(std::find(chain.begin(), chain.end(), at) - chain.begin());
            depth = static_cast<int32_t>(chain.size() - below);
            for (size_t i = below; i < chain.size(); ++i) {
                depthOf[chain[i]] = depth;
            }
        }
        while (below > 0) {
            depthOf[chain[--below]] = ++depth;
        }
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

std::unordered_set<int32_t> LevelsOfTree(const TList_Proces& processes, int32_t processId) {
    std::unordered_set<int32_t> levels{processId};
    for (const TProces* process : ProcessesBelow(processes, processId, true)) {
        levels.insert(process->ID);
    }
    return levels;
}

}  // namespace zentaro
