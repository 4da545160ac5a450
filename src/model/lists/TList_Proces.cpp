/*
 * Builds dotted process numbers by following PROCESSID upwards, and picks the next number on a
 * level and the defaults of an added process.
 */
#include "model/lists/TList_Proces.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "model/base/ModelContext.h"

namespace zentaro {

void TList_Proces::GetProcessNumber(int32_t processId, std::string& text) const {
    text.clear();
    std::unordered_set<int32_t> passed;
    bool first = true;
    while (processId != 0 && passed.insert(processId).second) {
        const TProces* process = FindById(processId);
        if (process == nullptr) {
            break;
        }
        // Each level goes in front of the text so far: 3 below 2 below 1 grows from "3" to "2.3"
        // to "1.2.3".
        text = first ? std::to_string(process->PROCESSNO) : std::to_string(process->PROCESSNO) + "." + text;
        first = false;
        processId = process->PROCESSID;
    }
}

int32_t TList_Proces::NextProcessNo(int32_t levelId) const {
    int32_t highest = 0;
    for (int i = 0; i < Count(); ++i) {
        const TProces* process = GetItem(i);
        if (process->IsMaster() && process->PROCESSID == levelId) {
            highest = std::max(highest, process->PROCESSNO);
        }
    }
    // At the largest int32_t the same number is given again, since adding 1 would overflow.
    return highest < std::numeric_limits<int32_t>::max() ? highest + 1 : highest;
}

void TList_Proces::InitAddedItem(TProces& item) {
    item.NAME = Format("Process%d", item.ID);
    item.LOWESTLEVEL = Owner() != nullptr ? Owner()->GetDfdDefaultMinispec() : true;
}

}  // namespace zentaro
