#pragma once

#include <string_view>

#include "model/automation/TZNAO.h"
#include "model/objects/TTemplateVariable.h"

namespace zentaro {

// The script object "Variables": the settings a template asks of the user. A script defines them
// in "DefineVariables" and reads them in "Main" as properties bearing their names (dispatch id
// 4004 + the variable's index); the registered members win over a variable of the same name.
class TVariables : public TZNAO2 {
public:
    static constexpr DispId kFirstVariableDispId = kFirstDynamicDispId;
    static constexpr DispId kLastVariableDispId = kFirstDynamicDispId + 1000;

    const char* ClassName() const override { return "TVariables"; }
    std::string GetInterfaceName() const override { return "IInterfaceName"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    MemberShape ShapeOfId(DispId id) override;

    TTemplateVariableList& Variables() { return variables_; }
    const TTemplateVariableList& Variables() const { return variables_; }

    // "Variable "%s" doesn't exist." when no variable has that name.
    TTemplateVariable& Existing(std::string_view name) const;
    // The item a list variable's value selects; nullptr for -1. An index outside the items and a
    // value that is no whole number are script errors.
    const TTemplateVariable::Item* SelectedItem(std::string_view name) const;

    // Keeps whole numbers, texts, Booleans and dates; any other value leaves the variable as it was.
    static void Put(TTemplateVariable& variable, const Variant& value);

protected:
    DispId LookupName(std::string_view name) override;
    DispStatus InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) override;

private:
    TTemplateVariable* ByDispId(DispId id) const;

    TTemplateVariableList variables_;
};

}  // namespace zentaro
