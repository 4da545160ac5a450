#pragma once

#include <string>

#include "model/lists/TTypedList.h"
#include "model/objects/TSubmodel.h"

namespace zentaro {

// The submodels of a model; a new one is named after its ID.
class TList_submodels : public TTypedList<TSubmodel> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_submodels"; }
    std::string GetXmlElementName() const override { return "SUBMODELS"; }

protected:
    void InitNewItem(TSubmodel& item) override { item.NAME = Format("Submodel%d", item.ID); }
};

}  // namespace zentaro
