#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Point.h"

namespace zentaro {

// A DFD terminator: an external entity outside the system. Levels and images as for TProces.
class TTerminator : public TBase2 {
public:
    using TBase2::TBase2;

    const char* ClassName() const override { return "TTerminator"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // Every field but CORRECTION: the target keeps the size its user gave it.
    void Assign(const TBase& source) override;

    bool IsMaster() const { return PARENTID == 0; }
    int32_t GetMasterId() const { return PARENTID != 0 ? PARENTID : ID; }
    // This terminator when it is an original, else its original; nullptr when that is gone.
    const TTerminator* GetMaster() const;

    Point POSITION;
    int32_t PROCESSID = 0;
    int32_t PARENTID = 0;
    std::string DESCRIPTION;
    std::string NOTES;
    Point CORRECTION;
    uint32_t COLOR = 0xFFFFFF;

private:
    const TTerminator& MasterOrSelf() const;
};

}  // namespace zentaro
