#pragma once

#include <string>

#include "model/lists/TTypedList.h"
#include "model/objects/TPackage.h"

namespace zentaro {

class TXmlElement;

// The template packages of the database definitions.
class TList_Packages : public TTypedList<TPackage> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_Packages"; }
    std::string GetXmlElementName() const override { return "PACKAGES"; }

    // A new package per PACKAGE child, filled from it (its stored ID replaces the new one).
    void ReadXml(const TXmlElement& element) override;
};

}  // namespace zentaro
