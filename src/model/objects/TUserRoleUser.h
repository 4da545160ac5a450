#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

// One user's membership in one role.
class TUserRoleUser : public TBase2 {
public:
    using TBase2::TBase2;

    const char* ClassName() const override { return "TUserRoleUser"; }
    std::string GetInterfaceName() const override { return "IUserRoleUser"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;

    int32_t USERID = 0;  // in the model's users
    int32_t ROLEID = 0;  // in the model's roles
};

}  // namespace zentaro
