#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

// A named set of columns of one entity that forms a key besides the primary key. Its columns
// are TAlterKeyItem objects of the model that name the key by ID.
class TAlterKey : public TBase {
public:
    using TBase::TBase;
    const char* ClassName() const override { return "TAlterKey"; }
    std::string GetInterfaceName() const override { return "IAlterKey"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const MemberTable& TypeLibMembers();
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;
    const std::string& GetPhysicalName() const override { return ALTERKEYNAME; }
    int32_t GetCountUserEditors() const override;
    Variant GetUserEditors(int32_t index) const override;

    int32_t ENTITYID = 0;
    std::string ALTERKEYNAME;
    int32_t ORDINAL = 0;  // kept by the XML form only
    std::string DESCRIPTION;
    std::string NOTES;
};

}  // namespace zentaro
