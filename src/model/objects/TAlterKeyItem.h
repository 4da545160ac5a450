#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

// One column of an alternate key: the key and the attribute by ID, its place and sort order.
class TAlterKeyItem : public TBase {
public:
    using TBase::TBase;
    const char* ClassName() const override { return "TAlterKeyItem"; }
    std::string GetInterfaceName() const override { return "IAlterKeyItem"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const MemberTable& TypeLibMembers();
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;

    int32_t ALTERKEYID = 0;
    int32_t ATTRIBUTEID = 0;
    int32_t ORDINAL = 0;
    bool DESCENDING = false;
};

}  // namespace zentaro
