#pragma once

#include "model/lists/TListCleared.h"

namespace zentaro {

// A list the model keeps for its notes of an older kind; nothing fills it any more, so it has no
// item class (creating an item is the abstract error) and stays empty.
class TList_poznamky : public TListCleared {
public:
    using TListCleared::TListCleared;
    const char* ClassName() const override { return "TList_poznamky"; }
};

}  // namespace zentaro
