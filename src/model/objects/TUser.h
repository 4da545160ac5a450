#pragma once

#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

// A database user of the model's security description; roles and permissions refer to it by ID.
class TUser : public TBase2 {
public:
    using TBase2::TBase2;

    const char* ClassName() const override { return "TUser"; }
    std::string GetInterfaceName() const override { return "IUser"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;

    std::string USERNAME;
    std::string DESCRIPTION;
    std::string NOTES;
    bool GENERATE = false;  // included in generated scripts; the list sets it for new users
};

}  // namespace zentaro
