#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

// An index of an entity: a column index over its TIndex_item objects (STAND set) or an
// expression index over EXPRESSION, with its options and storage clause.
class TIndex : public TBase {
public:
    using TBase::TBase;
    const char* ClassName() const override { return "TIndex"; }
    std::string GetInterfaceName() const override { return "IIndex"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const MemberTable& TypeLibMembers();
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;
    int32_t GetCountUserEditors() const override;
    Variant GetUserEditors(int32_t index) const override;

    // "%tablename%" by the TABLENAME of the index's entity and "%indexname%" by NAME, without
    // regard to case. An entity missing from the model leaves its placeholder in place.
    std::string ExpandIndexMacros(std::string_view text) const;

    int32_t ENTITYID = 0;
    bool UNIQUE = false;
    bool DESCENDING = false;
    // A record or element that does not say which kind it is reads as a column index: an
    // expression index without an expression would generate nothing usable.
    bool STAND = true;
    std::string EXPRESSION;
    std::string FILTER;
    bool CASESENSITIVE = false;
    bool CLUSTERED = false;
    StringList STORAGE;
    std::string DESCRIPTION;
    std::string NOTES;
    std::string ColumnsText;  // transient: item names joined by ",", set by the link refresh
};

}  // namespace zentaro
