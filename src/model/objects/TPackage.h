#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/lists/TTypedList.h"

namespace zentaro {

class TXmlElement;

// A group of templates and user editors imported together from one template-exchange file; its
// members carry its GUID in their PACKAGEGUID. Kept only in the database definition files (XML);
// it has no binary form.
class TPackage : public TBase2 {
public:
    using TBase2::TBase2;

    const char* ClassName() const override { return "TPackage"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;

    bool ENABLED = false;
    std::string COMPANY;
    std::string AUTHOR;
    std::string VERSION;
    std::string FILENAME;  // the exchange file it came from, without its folder
    std::string DESCRIPTION;
    int32_t DATABASEID = 0;
};

class TList_Packages : public TTypedList<TPackage> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_Packages"; }
    std::string GetXmlElementName() const override { return "PACKAGES"; }

    // A new package per PACKAGE child, filled from it (its stored ID replaces the new one).
    void ReadXml(const TXmlElement& element) override;
};

}  // namespace zentaro
