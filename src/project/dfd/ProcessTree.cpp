#include "project/dfd/ProcessTree.h"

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

std::unordered_set<int32_t> LevelsOfTree(const TList_Proces& processes, int32_t processId) {
    std::unordered_set<int32_t> levels{processId};
    for (const TProces* process : ProcessesBelow(processes, processId, true)) {
        levels.insert(process->ID);
    }
    return levels;
}

}  // namespace zentaro
