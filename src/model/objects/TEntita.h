#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Point.h"
#include "model/common/TNewList.h"

namespace zentaro {

class TAtribut;
class TRelace;

// An entity: one table of the ERD model with its physical name, free texts, primary-key
// constraint name and its box on the main diagram. It holds no pointer to its attributes,
// indexes, keys, relationships or triggers in any stored form: those name the entity by ID, and
// the script members find them by scanning the model's lists.
class TEntita : public TBase {
public:
    using TBase::TBase;
    const char* ClassName() const override { return "TEntita"; }
    std::string GetInterfaceName() const override { return "IEntity"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const MemberTable& TypeLibMembers();
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // Copies neither CORRECTION (the target keeps its own box size) nor the transient state.
    void Assign(const TBase& source) override;
    bool IsEqual(const TBase& other) const override;
    const std::string& GetPhysicalName() const override { return TABLENAME; }
    int32_t GetCountUserEditors() const override;
    Variant GetUserEditors(int32_t index) const override;

    // "%tablename%" by TABLENAME, then "%entname%" by NAME, without regard to case. The values
    // go in whole: a cut name would generate SQL naming another table.
    std::string ApplyNameRule(std::string_view pattern) const;

    std::string TABLENAME;
    Point POSITION;
    bool GENERATE = true;
    StringList DESCRIPTION;
    StringList NOTES;
    StringList USERTRIGGER;
    StringList STORAGE;
    bool DEPENDENT = false;
    uint32_t COLOR = 0xFFFFFF;
    Point CORRECTION;  // fixed box size; (0, 0) lets the box take its natural size
    std::string PKCONSTRAINT;

    // Transient: ticked in the open generation dialog.
    bool SelectedForGeneration = false;
    // Transient references, not owned, filled only by the project's link refresh.
    TNewList<TAtribut> OwnAttributes;
    TNewList<TAtribut> ForeignKeyAttributes;
    TNewList<TRelace> ParentRelations;
    TNewList<TRelace> ChildRelations;
};

}  // namespace zentaro
