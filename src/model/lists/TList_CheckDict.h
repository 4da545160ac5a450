#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TDictEntry.h"

namespace zentaro {

// The check dictionary of a model.
class TList_CheckDict : public TTypedList<TCheckDict> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_CheckDict"; }
};

}  // namespace zentaro
