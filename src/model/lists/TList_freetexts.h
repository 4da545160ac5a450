/*
 * Binds the typed list base to TFreetext and names the list's XML element TEXTES, which cannot be
 * derived from the class name.
 */
#pragma once

#include <string>

#include "model/lists/TTypedList.h"
#include "model/objects/TFreetext.h"

namespace zentaro {

// The notes of a model.
class TList_freetexts : public TTypedList<TFreetext> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_freetexts"; }
    std::string GetXmlElementName() const override { return "TEXTES"; }
};

}  // namespace zentaro
