#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TToDoItem.h"

namespace zentaro {

class TList_ToDo : public TTypedList<TToDoItem> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_ToDo"; }
};

}  // namespace zentaro
