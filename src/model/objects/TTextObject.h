#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

// A piece of SQL source kept in the model; its kind is one of the database definition's
// text-object types.
class TTextObject : public TBase2 {
public:
    using TBase2::TBase2;

    const char* ClassName() const override { return "TTextObject"; }
    std::string GetInterfaceName() const override { return "ITextObject"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;

    StringList SOURCE;
    bool ENABLED = true;  // only enabled objects are generated
    int32_t TYPE = 0;     // TEXTOBJECTTYPE of its kind
};

}  // namespace zentaro
