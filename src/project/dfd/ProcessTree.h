#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace zentaro {

class TList_Proces;
class TProces;

// The processes below a level, depth first in list order: those lying on it, each followed by
// those below it. Images have no level of their own; with originalsOnly they are left out. Each
// process is visited once, so a circle of PROCESSID links (a damaged file) ends the walk.
std::vector<TProces*> ProcessesBelow(const TList_Proces& processes, int32_t levelId, bool originalsOnly);

// The most processes on one chain from the top level down (a process on the top level counts 1).
// Processes that do not reach the top level (a missing or circling PROCESSID) count for nothing.
int32_t DeepestProcessChain(const TList_Proces& processes);

// The level itself and the levels of the original processes below it.
std::unordered_set<int32_t> LevelsOfTree(const TList_Proces& processes, int32_t processId);

}  // namespace zentaro
