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

// The most processes one walk up the PROCESSID links passes (a process on the top level counts 1):
// up to the top level, a missing container, or round a circle back to a process already passed.
int32_t DeepestProcessChain(const TList_Proces& processes);

// The level itself and the levels of the original processes below it.
std::unordered_set<int32_t> LevelsOfTree(const TList_Proces& processes, int32_t processId);

}  // namespace zentaro
