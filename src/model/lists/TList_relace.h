#pragma once

#include <string>

#include "model/lists/TTypedList.h"
#include "model/objects/TRelace.h"

namespace zentaro {

class TList_relace : public TTypedList<TRelace> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_relace"; }
    std::string GetXmlElementName() const override { return "LISTREL"; }

protected:
    void InitNewItem(TRelace& item) override { item.NAME = Format("Relationship%d", item.ID); }
};

}  // namespace zentaro
