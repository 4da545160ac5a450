#pragma once

#include <optional>
#include <string_view>

namespace zentaro {

// What the model's target database can express, as the editors, the generation dialog and the
// model check ask it. Each flag is the Boolean variable whose name is the getter's with "l" in
// place of "Get"; GetBoolVariable looks it up afresh on every call (the model's own variables
// first), so a change of variables or definitions counts at the next question.
class CapabilityFlags {
public:
    virtual ~CapabilityFlags() = default;

    // The named Boolean variable; nullopt when no list holds it.
    virtual std::optional<bool> FindBoolVariable(std::string_view name) = 0;
    // The named Boolean variable; false when no list holds it.
    bool GetBoolVariable(std::string_view name) { return FindBoolVariable(name).value_or(false); }

    bool GetIndexDescendSupp() { return GetBoolVariable("lIndexDescendSupp"); }
    bool GetAtrDefaultSupp() { return GetBoolVariable("lAtrDefaultSupp"); }
    bool GetAtrCheckSupp() { return GetBoolVariable("lAtrCheckSupp"); }
    bool GetAtrNotNullSupp() { return GetBoolVariable("lAtrNotNullSupp"); }
    bool GetAtrUniqueSupp() { return GetBoolVariable("lAtrUniqueSupp"); }
    bool GetConstraintFkSupp() { return GetBoolVariable("lConstraintFkSupp"); }
    bool GetConstraintPkSupp() { return GetBoolVariable("lConstraintPkSupp"); }
    bool GetDomainSupp() { return GetBoolVariable("lDomainSupp"); }
    bool GetDRISupp() { return GetBoolVariable("lDRISupp"); }
    bool GetIndexClusterSupp() { return GetBoolVariable("lIndexClusterSupp"); }
    bool GetIndexExprSupp() { return GetBoolVariable("lIndexExprSupp"); }
    bool GetIndexFilterSupp() { return GetBoolVariable("lIndexFilterSupp"); }
    bool GetIndexItDescendSupp() { return GetBoolVariable("lIndexItDescendSupp"); }
    bool GetIndexNameUnique() { return GetBoolVariable("lIndexNameUnique"); }
    bool GetIndexStandSupp() { return GetBoolVariable("lIndexStandSupp"); }
    bool GetIndexUniqueSupp() { return GetBoolVariable("lIndexUniqueSupp"); }
    bool GetIndexCaseSensitiveSupp() { return GetBoolVariable("lIndexCaseSensitiveSupp"); }
    bool GetPkNotNull() { return GetBoolVariable("lPkNotNull"); }
    bool GetTriggerSupp() { return GetBoolVariable("lTriggerSupp"); }
    bool GetAtrCheckConstraintSupp() { return GetBoolVariable("lAtrCheckConstraintSupp"); }
    bool GetAtrDefaultConstraintSupp() { return GetBoolVariable("lAtrDefaultConstraintSupp"); }
    bool GetAtrUniqueConstraintSupp() { return GetBoolVariable("lAtrUniqueConstraintSupp"); }
    bool GetDriChildInsRestrictSupp() { return GetBoolVariable("lDriChildInsRestrictSupp"); }
    bool GetDriChildUpdRestrictSupp() { return GetBoolVariable("lDriChildUpdRestrictSupp"); }
    bool GetDriParDelCascadeSupp() { return GetBoolVariable("lDriParDelCascadeSupp"); }
    bool GetDriParDelRestrictSupp() { return GetBoolVariable("lDriParDelRestrictSupp"); }
    bool GetDriParDelSetDefaultSupp() { return GetBoolVariable("lDriParDelSetDefaultSupp"); }
    bool GetDriParDelSetNullSupp() { return GetBoolVariable("lDriParDelSetNullSupp"); }
    bool GetDriParUpdCascadeSupp() { return GetBoolVariable("lDriParUpdCascadeSupp"); }
    bool GetDriParUpdRestrictSupp() { return GetBoolVariable("lDriParUpdRestrictSupp"); }
    bool GetDriParUpdSetDefaultSupp() { return GetBoolVariable("lDriParUpdSetDefaultSupp"); }
    bool GetDriParUpdSetNullSupp() { return GetBoolVariable("lDriParUpdSetNullSupp"); }
    bool GetAlterKeySupp() { return GetBoolVariable("lAlterKeySupp"); }
    bool GetProceduresSupp() { return GetBoolVariable("lProceduresSupp"); }
    bool GetViewsSupp() { return GetBoolVariable("lViewsSupp"); }
    bool GetRoleSupp() { return GetBoolVariable("lRoleSupp"); }
    bool GetPermissRoleToObjectSupp() { return GetBoolVariable("lPermissRoleToObjectSupp"); }
    bool GetPermissUserToObjectSupp() { return GetBoolVariable("lPermissUserToObjectSupp"); }
    bool GetPermissUserToRoleSupp() { return GetBoolVariable("lPermissUserToRoleSupp"); }
    bool GetUserTypeAttrSupp() { return GetBoolVariable("lUserTypeAttrSupp"); }
    bool GetUserTypeDomainSupp() { return GetBoolVariable("lUserTypeDomainSupp"); }
    bool GetAlterKeyItDescendSupp() { return GetBoolVariable("lAlterKeyItDescendSupp"); }
    bool GetCardinalitySupp() { return GetBoolVariable("lCardinalitySupp"); }

    // Whether the database takes code objects of the kind (TTrigger's TYPE: 0 trigger, 1 procedure,
    // 2 view): not procedures where the definition says it has none (SQLite), which the generation
    // then leaves out; the rest always, as before.
    bool TakesCode(int32_t kind) { return kind != 1 || FindBoolVariable("lProceduresSupp").value_or(true); }
};

}  // namespace zentaro
