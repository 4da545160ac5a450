#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/base/TBase.h"
#include "model/common/CompactText.h"
#include "model/common/CompactVector.h"

namespace zentaro {

class FieldTable;
class TDict_item;
class TTyp;

// One foreign-key reference: the parent key attribute, the relationship and the parent entity.
struct ForeignKeyRef {
    int32_t attrId = 0;
    int32_t relationId = 0;
    int32_t entityId = 0;

    bool operator==(const ForeignKeyRef&) const = default;
};

// The values of the migrated fields as last propagated from the parent key; key migration
// overwrites a field only while it still holds that value.
struct PropagatedValues {
    CompactText COLNAME;
    CompactText DEFAULT;
    CompactText CHECK;
    CompactText CHECKCONSTRAINT;
    CompactText DEF;
    CompactText DEF2;
    CompactText DEF3;
    int32_t IDCHECK = 0;
    int32_t IDDEFAULT = 0;
    CompactText DEFAULTCONSTRAINT;
    CompactText UNIQUECONSTRAINT;

    bool operator==(const PropagatedValues&) const = default;
};

// The type of a parent key as last recorded: a migrated column takes its parent's type again only
// when the parent's type is no longer this one.
struct PropagatedType {
    int32_t DATATYPEID = 0;
    int32_t DICTTYPEID = 0;
    int32_t LENGTH = 0;
    int32_t DECIMAL = 0;

    bool operator==(const PropagatedType&) const = default;
};

// An attribute's LastPropagated: the column name inline, as key migration reads and writes it
// directly; the other values apart, and only while one of them is set (most attributes have none).
// It reads as the whole PropagatedValues.
class PropagatedRecord {
public:
    PropagatedRecord() = default;
    PropagatedRecord(const PropagatedRecord& other);
    PropagatedRecord(PropagatedRecord&&) noexcept = default;
    ~PropagatedRecord();
    PropagatedRecord& operator=(const PropagatedRecord& other);
    PropagatedRecord& operator=(PropagatedRecord&&) noexcept = default;
    PropagatedRecord& operator=(PropagatedValues values);

    PropagatedValues Values() const;
    operator PropagatedValues() const { return Values(); }

    friend bool operator==(const PropagatedRecord& a, const PropagatedRecord& b) {
        return a.TYPE == b.TYPE && a.Values() == b.Values();
    }
    friend bool operator==(const PropagatedRecord& a, const PropagatedValues& b) { return a.Values() == b; }

    CompactText COLNAME;
    // None until recorded (a model built in code): the type then follows the parent's as it stands.
    std::optional<PropagatedType> TYPE;

private:
    std::unique_ptr<PropagatedValues> others_;  // its COLNAME unused
};

// An attribute: one column of an entity, with its type (a data type of the model's definition or
// a dictionary type), key flags, constraints, defaults, free texts and, as a foreign key, the
// references to the parent key attributes it was migrated through. The attributes of all
// entities live in one list of the model and name their entity by ID.
class TAtribut : public TBase {
public:
    using TBase::TBase;

    const char* ClassName() const override { return "TAtribut"; }
    std::string GetInterfaceName() const override { return "IAttribute"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const MemberTable& TypeLibMembers();
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;
    // Raises std::bad_cast when other is not an attribute.
    bool IsEqual(const TBase& other) const override;
    const std::string& GetPhysicalName() const override { return COLNAME; }
    // By role name where there is one (GetRoleNameOrName).
    bool SameName(const TBase& a, const TBase& b) const override;
    void ReadXmlFields(const TXmlElement& element) override;
    // The references' stored texts, as read, into ExtraForeignKeys. A damaged file (texts of
    // unequal length, a part that is no integer) ends the load with EConvertError naming the
    // attribute.
    void AfterLoad() override;
    int32_t GetCountUserEditors() const override;
    Variant GetUserEditors(int32_t index) const override;

    std::string GetRoleNameOrName() const { return std::string(RoleNameOrName()); }
    // The same, copying nothing.
    std::string_view RoleNameOrName() const;
    std::string GetRoleQualifiedName() const;
    // Only without a dictionary type: DATATYPEID, LENGTH and DECIMAL from the type.
    void SetDataType(const TTyp& type);
    void ConvertDataType(const TTyp& oldType, const TTyp& newType);
    // A new attribute's variables: the stored ones, then the defaults of the model's attribute
    // editors that have no variable yet.
    TListVars& GetVariablesWithDefaults();

    // "%tablename%" (the entity's TABLENAME) and "%colname%" (COLNAME), in any letter case; a
    // placeholder whose entity the model lacks stays as it is.
    std::string ExpandMacros(std::string_view text) const;
    // The dictionary type DICTTYPEID names in the model; nullptr for none.
    const TDict_item* FindDictType() const;
    // The default and check that apply (the dictionary type's unless overridden), expanded.
    std::string GetEffectiveDefault() const;
    std::string GetEffectiveCheck() const;
    // The same before their placeholders are filled.
    std::string GetEffectiveDefaultSource() const;
    std::string GetEffectiveCheckSource() const;
    // The dictionary type's USERDATATYPE with a dictionary type, else the own one.
    std::string GetEffectiveUserDataType() const;
    // The SQL type text: the dictionary type's (never resolved to an export type) or the own
    // data type's with LENGTH and DECIMAL; empty when the model lacks the type.
    std::string GetSQLDataType() const;

    // Keys and foreign-key references.
    void SetPK(bool value);  // a forced primary key stays one
    void SetForcedPK(bool value);
    void ClearKeys();
    bool IsForeignKey() const { return ATTRFKID != 0 || !ExtraForeignKeys.empty(); }
    void SetForeignKey(int32_t attrId, int32_t relationId, int32_t entityId);
    void AddExtraForeignKey(int32_t attrId, int32_t relationId, int32_t entityId);
    void AddForeignKey(int32_t attrId, int32_t relationId, int32_t entityId);
    // Removes the reference wherever it stands; the first further one then becomes the primary.
    void RemoveForeignKey(int32_t attrId, int32_t relationId, int32_t entityId);
    void ClearForeignKeys();
    bool HasForeignKey(int32_t attrId, int32_t relationId, int32_t entityId) const;
    bool ReferencesAttribute(int32_t attrId) const;
    bool ReferencesRelation(int32_t relationId) const;
    ForeignKeyRef PrimaryForeignKey() const { return {ATTRFKID, RELATIONFKID, ENTITYFKID}; }
    void StoreInheritedValues();

    // The binary form of ExtraForeignKeys: comma-separated IDs, one text per part of the triple
    // (JoinForeignKeyIds).
    struct ForeignKeyTexts {
        std::string attr;
        std::string relation;
        std::string entity;
    };
    // One part as read from a file; kept only until AfterLoad turns the three into references.
    void SetStoredForeignKeyText(std::string ForeignKeyTexts::*part, std::string text);

    // Numbers and flags first, texts after: no padding between them.
    int32_t ENTITYID = 0;
    int32_t DATATYPEID = 0;
    int32_t DICTTYPEID = 0;
    // The primary foreign-key reference; set and cleared together.
    int32_t ATTRFKID = 0;
    int32_t RELATIONFKID = 0;
    int32_t ENTITYFKID = 0;
    int32_t InheritedFromId = 0;
    int32_t ReservedInt1008 = 0;  // no operation gives it a meaning; carried only
    int32_t LENGTH = 0;
    int32_t DECIMAL = 0;
    int32_t IDDEFAULT = 0;  // entry of the default dictionary
    int32_t IDCHECK = 0;    // entry of the check dictionary
    bool PK = false;
    bool FORCEDPK = false;
    bool NOTNULL = false;
    bool UNIQUE = false;
    bool OVERRIDEDEFAULT = false;
    bool OVERRIDECHECK = false;
    bool ReservedFlag1019 = false;
    bool ReservedFlag1022 = false;
    bool ReservedFlag1009 = false;
    bool Migrated = false;  // made by key migration
    // Shared with LastPropagated.COLNAME while they are equal, as they are after a load.
    CompactText COLNAME;
    CompactText UNIQUECONSTRAINT;
    CompactText ROLENAME;
    CompactText DEFAULT;
    CompactText DEFAULTCONSTRAINT;
    CompactText CHECK;
    CompactText CHECKCONSTRAINT;
    CompactText DEF;
    CompactText DEF2;
    CompactText DEF3;
    CompactText USERDATATYPE;
    CompactText USERDEF;
    CompactText DESCRIPTION;
    CompactText NOTES;
    // The further references, each once (one may repeat the primary one).
    CompactVector<ForeignKeyRef> ExtraForeignKeys;
    PropagatedRecord LastPropagated;

private:
    std::unique_ptr<ForeignKeyTexts> loadedFkTexts_;

    // AttrFkId, RelationFkId, EntityFkId: index 0 the primary reference, 1.. the further ones.
    int32_t ForeignKeyPart(int32_t index, int32_t ForeignKeyRef::*part, const char* function) const;
    [[noreturn]] void RaiseDamagedReferences(const std::string& detail) const;
};

// One part of the references, comma-separated in list order ("6,9").
std::string JoinForeignKeyIds(const std::vector<ForeignKeyRef>& refs, int32_t ForeignKeyRef::*part);

// The check as a column writes it: a dictionary type's check names the column where the domain
// says VALUE (as a word, outside literals and quoted names), as the placeholder "%colname%".
std::string ColumnCheckSource(const TAtribut& attribute, const std::string& check);

}  // namespace zentaro
