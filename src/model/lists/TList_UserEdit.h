#pragma once

#include <string>

#include "model/lists/TTypedList.h"
#include "model/objects/TUserEdit.h"

namespace zentaro {

class TXmlElement;

// The user editors of a model or of a database definition.
class TList_UserEdit : public TTypedList<TUserEdit> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_UserEdit"; }
    std::string GetXmlElementName() const override { return "USEREDITS"; }

    // A new editor per USEREDIT child, filled from it (its stored ID replaces the new one).
    void ReadXml(const TXmlElement& element) override;
    // "<USEREDITS>", every editor's element, "</USEREDITS>".
    void WriteXml(StringList& lines) const override;

    // The enabled editors of the levels in the mask, in list order; EnabledAt gives nullptr for
    // an index outside 0 .. count - 1.
    int32_t CountEnabled(uint16_t levelMask) const;
    TUserEdit* EnabledAt(int32_t index, uint16_t levelMask) const;
    // Editors ticked in the template export or import (the run-time Selected flag).
    int32_t CountSelected() const;
};

}  // namespace zentaro
