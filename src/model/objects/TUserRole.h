#pragma once

#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

// A database role; its members are TUserRoleUser links, its rights TUserPermiss objects.
class TUserRole : public TBase2 {
public:
    using TBase2::TBase2;

    const char* ClassName() const override { return "TUserRole"; }
    std::string GetInterfaceName() const override { return "IUserRole"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;
    // The base comparison, the role names without their end blanks (case counts) and GENERATE.
    bool IsEqual(const TBase& other) const override;

    std::string USERROLENAME;
    bool GENERATE = false;  // included in generated scripts; the list sets it for new roles
    std::string DESCRIPTION;
    std::string NOTES;
};

}  // namespace zentaro
