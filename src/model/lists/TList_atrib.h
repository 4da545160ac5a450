#pragma once

#include "model/base/FieldTable.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TAtribut.h"

namespace zentaro {

// The attributes of every entity of a model, in one list; no XML list element.
class TList_atrib : public TTypedList<TAtribut> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_atrib"; }
};

}  // namespace zentaro
