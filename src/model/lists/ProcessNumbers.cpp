#include "model/lists/ProcessNumbers.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/lists/TList_Proces.h"

namespace zentaro {

void NumberOriginals(TList_Proces& list) {
    std::unordered_map<int32_t, const TProces*> byId;
    byId.reserve(list.Count());
    for (const TProces* process : list.Items()) {
        byId.emplace(process->ID, process);  // the first of an ID, as FindById finds it
    }
    std::unordered_map<int32_t, std::string> numbers;
    numbers.reserve(list.Count());
    std::vector<const TProces*> path;
    std::unordered_set<int32_t> onPath;
    for (TProces* process : list.Items()) {
        if (!process->IsMaster()) {
            continue;
        }
        // Up to a numbered level, the top or a missing one; a cycle is left to the plain walk.
        path.clear();
        onPath.clear();
        const std::string* above = nullptr;
        bool cycle = false;
        for (int32_t id = process->ID; id != 0;) {
            if (const auto known = numbers.find(id); known != numbers.end()) {
                above = &known->second;
                break;
            }
            const auto found = byId.find(id);
            if (found == byId.end()) {
                break;
            }
            if (!onPath.insert(id).second) {
                cycle = true;
                break;
            }
            path.push_back(found->second);
            id = found->second->PROCESSID;
        }
        if (cycle) {
            list.GetProcessNumber(process->ID, process->NumberText);
            continue;
        }
        for (auto level = path.rbegin(); level != path.rend(); ++level) {
            std::string number = std::to_string((*level)->PROCESSNO);
            if (above != nullptr) {
                number = *above + "." + number;
            }
            above = &numbers.insert_or_assign((*level)->ID, std::move(number)).first->second;
        }
        // ID 0 ends every walk before it starts: such a process has no number.
        const auto own = numbers.find(process->ID);
        process->NumberText = own != numbers.end() ? own->second : std::string();
    }
}

}  // namespace zentaro
