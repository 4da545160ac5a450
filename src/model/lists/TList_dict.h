#pragma once

#include <string>

#include "model/base/FieldTable.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TDict_item.h"

namespace zentaro {

// The dictionary types of a model.
class TList_dict : public TTypedList<TDict_item> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_dict"; }
    std::string GetXmlElementName() const override { return "DICTTYPES"; }
};

}  // namespace zentaro
