#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Point.h"

namespace zentaro {

// A DFD process. PROCESSID names the level it lies on (0 the top level, else the process whose
// decomposition shows it); an image repeats an original on another level and takes its name
// and descriptive values from it (PARENTID).
class TProces : public TBase2 {
public:
    using TBase2::TBase2;

    const char* ClassName() const override { return "TProces"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;

    bool IsMaster() const { return PARENTID == 0; }
    int32_t GetMasterId() const { return PARENTID != 0 ? PARENTID : ID; }
    // This process when it is an original, else its original; nullptr when that is gone.
    const TProces* GetMaster() const;
    // "<NumberText> - <NAME>": the caption of the DFD tree and of the model check.
    void GetNumberedName(std::string& text) const;

    Point POSITION;
    int32_t PROCESSID = 0;
    int32_t PARENTID = 0;
    Point CORRECTION;          // user-set size; (0, 0) follows the text
    bool LOWESTLEVEL = false;  // described by its own process text, not decomposed
    StringList SPECIFICATION;
    StringList DESCRIPTION;
    StringList NOTES;
    int32_t PROCESSNO = 0;   // number within its level
    std::string NumberText;  // hierarchical number ("1.2.3"), rebuilt by the project; not stored
    uint32_t COLOR = 0xFFFFFF;

private:
    // Missing originals read as the image itself.
    const TProces& MasterOrSelf() const;
};

}  // namespace zentaro
