#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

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

}  // namespace zentaro
