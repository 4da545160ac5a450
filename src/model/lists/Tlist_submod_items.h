#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/Tsubmod_item.h"

namespace zentaro {

// The placements of a model's objects in its submodels.
class Tlist_submod_items : public TTypedList<Tsubmod_item> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "Tlist_submod_items"; }
};

}  // namespace zentaro
