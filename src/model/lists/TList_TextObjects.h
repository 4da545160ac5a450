#pragma once

#include <cstdint>
#include <string>

#include "model/lists/ListScan.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TTextObject.h"

namespace zentaro {

class TList_TextObjects : public TTypedList<TTextObject> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_TextObjects"; }
    std::string GetXmlElementName() const override { return "TEXTOBJECTS"; }

    // The enabled text objects of that type; typeId 0 counts those of every type.
    int32_t CountEnabled(int32_t typeId) const {
        return CountWhere(this,
                          [typeId](const TTextObject& o) { return o.ENABLED && (typeId == 0 || o.TYPE == typeId); });
    }
};

}  // namespace zentaro
