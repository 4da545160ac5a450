#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/ModelContext.h"
#include "model/base/TBase.h"
#include "model/common/Guid.h"

namespace zentaro {

// A user-defined field: an extra value, kept in the user variable named NAME, that the edit
// dialogs of one kind of object (LEVEL, a UserEditLevel) show and edit. Ordinal is the field's
// order among those of its kind.
//
// Its XML writer makes the whole USEREDIT element, open and close tag included (the list and the
// template export write editors that way), so the class has no element name of its own and
// ToXmlLines is not for it.
class TUserEdit : public TBase2 {
public:
    // TYPE values.
    static constexpr uint8_t kText = 0;
    static constexpr uint8_t kLogical = 1;
    static constexpr uint8_t kEnumeration = 2;
    // Origin values.
    static constexpr uint8_t kFromModel = 0;
    static constexpr uint8_t kFromUserDefinition = 1;
    static constexpr uint8_t kFromSystemDefinition = 2;
    static constexpr const char* kXmlElement = "USEREDIT";

    using TBase2::TBase2;

    const char* ClassName() const override { return "TUserEdit"; }
    std::string GetInterfaceName() const override { return "IUserEditor"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // Every field but Selected.
    void Assign(const TBase& source) override;
    // "<USEREDIT>", the frame and the fields, "</USEREDIT>".
    void WriteXmlFields(StringList& lines) const override;

    // The initial state of a check-box field: false only for a blank or "0" default.
    bool GetDefaultAsBool() const;
    bool HasPackage() const { return !PACKAGEGUID.IsNull(); }
    // What a new object's field starts with: the model context answers GetUserFieldDefault by it.
    UserFieldDefault FieldDefault() const { return {TYPE, DEFAULT, GetDefaultAsBool()}; }
    // Enabled and of a level in the mask (bit n for level n).
    bool IsAvailableFor(uint16_t levelMask) const;

    Guid PACKAGEGUID;  // the package it came with; null for none
    uint8_t TYPE = kText;
    uint8_t LEVEL = 0;
    std::string CAPTION;  // the field's label
    int32_t LENGTH = 0;   // width of the control; 0 for its automatic width
    std::string DEFAULT;  // value of an object that has no such variable yet
    bool ENABLED = true;
    std::string ITEMS;            // choices of an enumeration, separated by commas
    uint8_t Origin = kFromModel;  // not stored; set by the template manager and the import
    bool Selected = false;        // not stored; the check mark of the template export
};

}  // namespace zentaro
