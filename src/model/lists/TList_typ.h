#pragma once

#include <string>

#include "model/base/FieldTable.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TTyp.h"

namespace zentaro {

// The data types of one database definition; its items have no owner model and no binary form.
class TList_typ : public TTypedList<TTyp> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_typ"; }
    std::string GetXmlElementName() const override { return "TYPELIST"; }
};

}  // namespace zentaro
