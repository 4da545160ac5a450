#pragma once

#include <cstdint>
#include <string>

#include "model/lists/TTypedList.h"
#include "model/objects/TProces.h"

namespace zentaro {

class TList_Proces : public TTypedList<TProces> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_Proces"; }

    // The hierarchical number of a process, walking up the levels: the top-level ancestor's
    // PROCESSNO first, the process's own last, joined by dots ("1.2.3"); empty for 0. The walk
    // ends at a missing process and at one it has already passed (a PROCESSID cycle in a file).
    void GetProcessNumber(int32_t processId, std::string& text) const;
    // 1 + the highest PROCESSNO among the originals on the level (images do not count); 1 when
    // it has none.
    int32_t NextProcessNo(int32_t levelId) const;

protected:
    // The "lowest level" flag follows the user's setting (on outside a model).
    void InitAddedItem(TProces& item) override;
};

}  // namespace zentaro
