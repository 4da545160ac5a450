#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

// One kind of text object that a database definition knows (procedure, view ...). Kept in the
// definition's XML only.
class TTextObjectType : public TBase2 {
public:
    using TBase2::TBase2;

    const char* ClassName() const override { return "TTextObjectType"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;

    // The name of a new text object of this kind: DEFAULTNAME with its first "%d" replaced by
    // the ID. The pattern comes from a definition file, so no format routine ever sees it.
    std::string DefaultNameFor(int32_t id) const;

    int32_t TEXTOBJECTTYPE = 0;  // the number text objects hold in TYPE
    std::string DEFAULTNAME;
};

}  // namespace zentaro
