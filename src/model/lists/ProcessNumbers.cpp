#include "model/lists/ProcessNumbers.h"

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/lists/TList_Proces.h"

namespace zentaro {

namespace {

// Each level on a circle of PROCESSID links, by its own walk round it: up from the level and back
// to the one just below it.
void NumberCircle(std::span<const TProces* const> circle, std::unordered_map<int32_t, std::string>& numbers) {
    const size_t length = circle.size();
    for (size_t start = 0; start < length; ++start) {
        std::string number;
        for (size_t step = length; step-- > 0;) {
            if (!number.empty()) {
                number += '.';
            }
            number += std::to_string(circle[(start + step) % length]->PROCESSNO);
        }
        numbers.insert_or_assign(circle[start]->ID, std::move(number));
    }
}

}  // namespace

void NumberOriginals(TList_Proces& list) {
    std::unordered_map<int32_t, const TProces*> byId;
    byId.reserve(list.Count());
    for (const TProces* process : list.Items()) {
        byId.emplace(process->ID, process);  // the first of an ID, as FindById finds it
    }
    std::unordered_map<int32_t, std::string> numbers;
    numbers.reserve(list.Count());
    std::vector<const TProces*> path;
    std::unordered_map<int32_t, size_t> onPath;
    for (TProces* process : list.Items()) {
        if (!process->IsMaster()) {
            continue;
        }
        // Up to a numbered level, the top, a missing one or round a circle.
        path.clear();
        onPath.clear();
        const std::string* above = nullptr;
        for (int32_t id = process->ID; id != 0;) {
            if (const auto known = numbers.find(id); known != numbers.end()) {
                above = &known->second;
                break;
            }
            const auto found = byId.find(id);
            if (found == byId.end()) {
                break;
            }
            if (const auto [passed, first] = onPath.emplace(id, path.size()); !first) {
                // A level below the circle is numbered from the circle's level it lies on.
                NumberCircle(std::span(path).subspan(passed->second), numbers);
                above = &numbers.at(id);
                path.resize(passed->second);
                break;
            }
            path.push_back(found->second);
            id = found->second->PROCESSID;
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
