#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Point.h"

namespace zentaro {

// A DFD data store, usually holding one ERD entity. Levels and images as for TProces.
class TDataStore : public TBase2 {
public:
    using TBase2::TBase2;

    const char* ClassName() const override { return "TDataStore"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;

    bool IsMaster() const { return PARENTID == 0; }
    int32_t GetMasterId() const { return PARENTID != 0 ? PARENTID : ID; }
    // This store when it is an original, else its original; nullptr when that is gone.
    const TDataStore* GetMaster() const;

    Point POSITION;
    int32_t PROCESSID = 0;
    int32_t PARENTID = 0;
    int32_t ENTITYID = 0;  // 0: none
    std::string DESCRIPTION;
    std::string NOTES;
    bool SkipEntityCheck = false;  // the model check does not report the store for lacking an entity
    Point CORRECTION;
    uint32_t COLOR = 0xFFFFFF;

private:
    const TDataStore& MasterOrSelf() const;
};

}  // namespace zentaro
