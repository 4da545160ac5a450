#pragma once

#include <string>

#include "model/lists/TTypedList.h"
#include "model/objects/TRazitko_item.h"

namespace zentaro {

// The title-block placements of a model.
class TList_razitka : public TTypedList<TRazitko_item> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_razitka"; }
    std::string GetXmlElementName() const override { return "STAMPS"; }
};

}  // namespace zentaro
