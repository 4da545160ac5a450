#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TDictEntry.h"

namespace zentaro {

// The default dictionary of a model.
class TList_DefaultDict : public TTypedList<TDefaultDict> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_DefaultDict"; }
};

}  // namespace zentaro
