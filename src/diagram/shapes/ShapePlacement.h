#pragma once

#include <cstdint>

#include "model/objects/Tsubmod_item.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

// The placement of a shape's model object in the shown submodel, found again at every use by
// object, kind and submodel, so that a shape never keeps a pointer into the model's lists.
// Without a placement the object itself holds its place (entities and relationships of the
// main model).
class ShapePlacement {
public:
    ShapePlacement(TProjekt& project, uint8_t objectType, int32_t objectId, const Tsubmod_item* placement)
        : project_(&project),
          objectType_(objectType),
          objectId_(objectId),
          exists_(placement != nullptr),
          submodelId_(placement != nullptr ? placement->SUBMODELID : 0) {}

    // nullptr without a placement or when the model has dropped it.
    Tsubmod_item* Get() const {
        return exists_ ? project_->SubmodelItems.FindSubmodelItem(objectId_, objectType_, submodelId_) : nullptr;
    }
    bool Exists() const { return exists_; }
    // The main model keeps positions in the objects themselves too.
    bool InMainModel() const { return !exists_ || submodelId_ == 0; }
    int32_t SubmodelId() const { return submodelId_; }

private:
    TProjekt* project_;
    uint8_t objectType_;
    int32_t objectId_;
    bool exists_;
    int32_t submodelId_;
};

}  // namespace zentaro
