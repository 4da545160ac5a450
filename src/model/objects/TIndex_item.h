#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

// One column of an index: the index and the attribute by ID, its place and sort order.
class TIndex_item : public TBase {
public:
    using TBase::TBase;
    // Also the interface name: the class never named its interface.
    const char* ClassName() const override { return "TIndex_item"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const MemberTable& TypeLibMembers();
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;

    int32_t INDEXID = 0;
    int32_t ATTRIBUTEID = 0;
    uint8_t ORDINAL = 0;
    bool DESCENDING = false;
};

}  // namespace zentaro
