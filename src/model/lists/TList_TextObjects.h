#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TTextObject.h"

namespace zentaro {

class TList_TextObjects : public TTypedList<TTextObject> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_TextObjects"; }
    std::string GetXmlElementName() const override { return "TEXTOBJECTS"; }
};

}  // namespace zentaro
