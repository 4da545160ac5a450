#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

class TXmlElement;

// The rights of one owner (a role or a user) on one object (an entity or a code object). Which
// rights an object type admits is fixed; the setters store a right only where it is admitted.
class TUserPermiss : public TBase2 {
public:
    // OBJECTTYPE: OBJECTID is an entity ID, or for the other three a trigger-list ID.
    static constexpr uint8_t kObjectEntity = 0;
    static constexpr uint8_t kObjectProcedure = 1;
    static constexpr uint8_t kObjectTrigger = 2;
    static constexpr uint8_t kObjectView = 3;
    // OWNERTYPE: OWNERID is a role ID or a user ID.
    static constexpr uint8_t kOwnerRole = 0;
    static constexpr uint8_t kOwnerUser = 1;

    using TBase2::TBase2;

    const char* ClassName() const override { return "TUserPermiss"; }
    std::string GetInterfaceName() const override { return "IUserPermiss"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // The four references first, then each right through its setter, so rights the copied
    // object type does not admit come out false.
    void Assign(const TBase& source) override;
    // True whatever the other object holds.
    bool IsEqual(const TBase& other) const override { return true; }
    // Every right is checked against the element's OBJECTTYPE, wherever it stands.
    void ReadXmlFields(const TXmlElement& element) override;

    bool CanSelect() const { return OBJECTTYPE == kObjectEntity || OBJECTTYPE == kObjectView; }
    bool CanInsert() const { return CanSelect(); }
    bool CanUpdate() const { return CanSelect(); }
    bool CanDelete() const { return CanSelect(); }
    bool CanExecute() const { return OBJECTTYPE == kObjectProcedure || OBJECTTYPE == kObjectTrigger; }
    bool CanDRI() const { return OBJECTTYPE == kObjectEntity; }

    // Each stores the value when the object type admits the right, else false; returns what it stored.
    bool SetSelect(bool value) { return SELECT = value && CanSelect(); }
    bool SetInsert(bool value) { return INSERT = value && CanInsert(); }
    bool SetUpdate(bool value) { return UPDATE = value && CanUpdate(); }
    bool SetDelete(bool value) { return DELETE = value && CanDelete(); }
    bool SetExecute(bool value) { return EXECUTE = value && CanExecute(); }
    bool SetDRI(bool value) { return DRI = value && CanDRI(); }

    bool HasAnyPermission() const;
    // Every admitted right is set; rights the type does not admit do not count.
    bool HasAllPermissions() const;
    void GrantAll() { SetAll(true); }
    void RevokeAll() { SetAll(false); }
    // "Entity", "Procedure", "Trigger" or "View"; any other type leaves text as it was.
    void GetObjectTypeName(std::string& text) const;

    bool EXECUTE = false;
    bool INSERT = false;
    bool UPDATE = false;
    bool SELECT = false;
    bool DRI = false;  // the right to reference the object through declarative integrity
    bool DELETE = false;
    int32_t OBJECTID = 0;
    int32_t OWNERID = 0;
    uint8_t OBJECTTYPE = kObjectEntity;
    uint8_t OWNERTYPE = kOwnerRole;

private:
    void SetAll(bool value);
};

}  // namespace zentaro
