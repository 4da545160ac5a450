#pragma once

#include <cstdint>
#include <string>

#include "model/base/TBase.h"

namespace zentaro {

class FieldTable;
class TTyp;

// A dictionary type (a user-defined domain) of one model: a named data type with length, scale,
// default, check and free texts, which attributes can take instead of a bare data type.
class TDict_item : public TBase {
public:
    static constexpr int32_t kToDoParentType = 4;

    using TBase::TBase;

    const char* ClassName() const override { return "TDict_item"; }
    std::string GetInterfaceName() const override { return "IDictType"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const MemberTable& TypeLibMembers();
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    bool IsValid() const override { return !IsBlank(NAME); }
    void Assign(const TBase& source) override;
    // The base comparison, the type and size, and the main texts trimmed; not DICTNAME, DEF2, DEF3,
    // the dictionary references or the variables. Another class is never equal.
    bool IsEqual(const TBase& other) const override;
    const std::string& GetPhysicalName() const override { return DICTNAME; }
    int32_t GetCountUserEditors() const override;
    Variant GetUserEditors(int32_t index) const override;

    // DATATYPEID, LENGTH and DECIMAL from the type and its defaults.
    void SetDataType(const TTyp& type);
    // Moves the domain to a type of another definition, keeping a size the old type had within
    // the new type's bounds.
    void ConvertDataType(const TTyp& oldType, const TTyp& newType);
    // The SQL type text (the data type's PHNAME with LENGTH and DECIMAL), never resolved to an
    // export type; empty when the model's definition has no type of that ID.
    std::string GetSQLDataType() const;

    std::string DICTNAME;
    int32_t DATATYPEID = 0;
    int32_t LENGTH = 0;
    int32_t DECIMAL = 0;
    std::string DEFAULT;
    std::string CHECK;
    int32_t IDCHECK = 0;    // entry of the check dictionary; carried only
    int32_t IDDEFAULT = 0;  // entry of the default dictionary; carried only
    std::string DEF;
    std::string DEF2;
    std::string DEF3;
    std::string USERDATATYPE;
    std::string DESCRIPTION;
    std::string NOTES;

private:
    void ToDoItems(CallContext& ctx);
};

}  // namespace zentaro
