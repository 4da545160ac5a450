#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Point.h"

namespace zentaro {

class Rng;

// A DFD data or control flow between two processes, terminators or data stores; an end with
// kind 0 is loose and keeps a free position of its own. Levels and images as for TProces.
class TDataFlow : public TBase2 {
public:
    // FROMOBJTYPE, TOOBJTYPE: which list FROMID / TOID name an object in.
    static constexpr uint8_t kEndLoose = 0;
    static constexpr uint8_t kEndProcess = 1;
    static constexpr uint8_t kEndTerminator = 2;
    static constexpr uint8_t kEndDataStore = 3;
    // TYPE
    static constexpr uint8_t kDataFlow = 0;
    static constexpr uint8_t kControlFlow = 1;

    using TBase2::TBase2;

    const char* ClassName() const override { return "TDataFlow"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // Every field; the break points are replaced by the source's.
    void Assign(const TBase& source) override;

    bool IsMaster() const { return PARENTID == 0; }
    int32_t GetMasterId() const { return PARENTID != 0 ? PARENTID : ID; }
    // This flow when it is an original, else its original; nullptr when that is gone.
    const TDataFlow* GetMaster() const;

    // Make the end loose at a random position (X and Y each 20 .. 219) from the model's random
    // numbers; a flow outside a model draws from a generator of its own.
    void DisconnectFrom();
    void DisconnectTo();
    void SetPoints(const std::vector<Point>& points) { POINTS = points; }
    void ClearPoints() { POINTS.clear(); }

    int32_t FROMID = 0;
    int32_t TOID = 0;
    uint8_t FROMOBJTYPE = kEndLoose;
    uint8_t TOOBJTYPE = kEndLoose;
    int32_t PROCESSID = 0;
    Point FROMPOSITION;  // used while the start is loose
    Point TOPOSITION;    // used while the end is loose
    int32_t PARENTID = 0;
    Point CORRECTION;  // offset of the label
    uint8_t TYPE = kDataFlow;
    std::string DESCRIPTION;
    std::string NOTES;
    uint32_t COLOR = 0;
    std::vector<Point> POINTS;  // break points from start to end

private:
    const TDataFlow& MasterOrSelf() const;
    Rng& GetRng() const;
};

}  // namespace zentaro
