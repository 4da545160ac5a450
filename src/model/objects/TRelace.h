#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Point.h"

namespace zentaro {

class TEntita;

// A relationship from a parent entity to a child entity: how the parent's key passes into the
// child, which parent key is referred to, partiality and cardinality, the six referential
// actions and how each is generated, the foreign-key constraint name and the line's look on the
// main diagram. The entities are named by ID; ParentEntity and ChildEntity are transient.
class TRelace : public TBase {
public:
    enum Type : uint8_t { kIdentifying = 0, kNonIdentifying = 1, kInformative = 2 };
    // Which key of the parent the child refers to (KEYTYPE); ATTRIBUTEKEYID names the unique
    // attribute or the alternate key.
    enum KeyType : uint8_t { kPrimaryKey = 0, kUniqueAttribute = 1, kAlternateKey = 2 };

    using TBase::TBase;
    const char* ClassName() const override { return "TRelace"; }
    std::string GetInterfaceName() const override { return "IRelation"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const MemberTable& TypeLibMembers();
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;
    bool IsEqual(const TBase& other) const override;
    const std::string& GetPhysicalName() const override { return FKCONSTRAINT; }
    int32_t GetCountUserEditors() const override;
    Variant GetUserEditors(int32_t index) const override;

    // Identifying and non-identifying relationships carry the parent's key into the child.
    bool MigratesKey() const { return TYPE < kInformative; }
    bool IsOneToOne() const { return CARDINALITYNVALUE == 1; }
    void ClearPoints() { POINTS.clear(); }
    void SetPoints(const std::vector<Point>& points) { POINTS = points; }

    // Gives the relationship a variable for every enabled relationship editor of the model it
    // does not have yet, in the editors' order: a check box a Boolean of its default, a text or
    // list editor a string of its default text. The stored lines are parsed first, so the
    // variables they hold are kept.
    TListVars& GetVariablesWithDefaults();

    // "%parenttablename%" and "%childtablename%" by the TABLENAME of the parent and child
    // entities, "%relname%" by NAME, without regard to case. An entity missing from the model
    // leaves its placeholder in place.
    std::string ExpandRelationMacros(std::string_view text) const;

    int32_t PARENTENTITYID = 0;
    int32_t CHILDENTITYID = 0;
    uint8_t TYPE = kIdentifying;
    std::string DESCRIPTION;
    std::string NOTES;
    uint32_t COLOR = 0;
    uint8_t PARCIALITYPARENT = 0;
    uint8_t PARCIALITYCHILD = 0;
    int32_t CARDINALITYNVALUE = -1;
    uint8_t PARENTUPDATEINTEGRITY = 0;
    uint8_t PARENTDELETEINTEGRITY = 0;
    uint8_t PARENTINSERTINTEGRITY = 0;
    uint8_t CHILDUPDATEINTEGRITY = 0;
    uint8_t CHILDDELETEINTEGRITY = 0;
    uint8_t CHILDINSERTINTEGRITY = 0;
    // How each referential action is generated: 0 the model's default, 1 a constraint, 2 a trigger.
    uint8_t LDRIPARUPDRESTRICT = 0;
    uint8_t LDRIPARUPDCASCADE = 0;
    uint8_t LDRIPARUPDSETNULL = 0;
    uint8_t LDRIPARUPDSETDEFAULT = 0;
    uint8_t LDRIPARDELRESTRICT = 0;
    uint8_t LDRIPARDELCASCADE = 0;
    uint8_t LDRIPARDELSETNULL = 0;
    uint8_t LDRIPARDELSETDEFAULT = 0;
    uint8_t LDRICHILDINSRESTRICT = 0;
    uint8_t LDRICHILDUPDRESTRICT = 0;
    std::string ReservedText;  // carried by the stored forms; nothing in the model sets it
    std::string FKCONSTRAINT;
    bool GENERATE = true;
    Point CORRECTION;
    uint8_t KEYTYPE = kPrimaryKey;
    int32_t ATTRIBUTEKEYID = 0;
    std::vector<Point> POINTS;  // break points of the line on the main diagram

    TEntita* ParentEntity = nullptr;  // transient, set by the link refresh
    TEntita* ChildEntity = nullptr;
};

}  // namespace zentaro
