/*
 * Binds the typed list base to TTextObjectType and supplies TEXTOBJECTTYPES as the list's XML
 * element name; the rest is inherited.
 */
#pragma once

#include "model/lists/TTypedList.h"
#include "model/objects/TTextObjectType.h"

namespace zentaro {

class TList_TextObjectTypes : public TTypedList<TTextObjectType> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_TextObjectTypes"; }
    std::string GetXmlElementName() const override { return "TEXTOBJECTTYPES"; }
};

}  // namespace zentaro
