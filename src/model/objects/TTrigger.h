#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

// A hand-written SQL code object of the model: a trigger of an entity, a stored procedure or a
// view, by TYPE. Its source may hold placeholders for its own name and for the current date and
// time; the getters expand them, the stored SOURCE is never changed.
class TTrigger : public TBase {
public:
    enum Kind : uint8_t { kTrigger = 0, kProcedure = 1, kView = 2 };

    using TBase::TBase;
    const char* ClassName() const override { return "TTrigger"; }
    std::string GetInterfaceName() const override { return "ITrigger"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const MemberTable& TypeLibMembers();
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;

    // The text of SOURCE with "%TRIGGERNAME%" (resp. "%PROCEDURENAME%", "%VIEWNAME%") replaced by
    // NAME, then the date and time placeholders expanded.
    std::string GetTriggerSource() const;
    std::string GetProcedureSource() const;
    std::string GetViewSource() const;
    // The same with the placeholder (the kind's own, as above) replaced by the given text: the name
    // as a database writes it.
    std::string SourceNamed(const char* placeholder, std::string_view name) const;
    // "%Date%", "%Time%" and "%Now%" by the model's clock, in the user's date and time formats.
    // Without a model there is no clock: the text is returned unchanged.
    std::string ExpandDateTimeMacros(std::string_view text) const;
    // A trigger (not a procedure or view) of that entity, enabled or not.
    bool IsTriggerOf(int32_t entityId) const { return TYPE == kTrigger && ENTITYID == entityId; }

    int32_t ENTITYID = 0;
    StringList SOURCE;
    bool ENABLED = true;
    uint8_t TYPE = kTrigger;
};

}  // namespace zentaro
