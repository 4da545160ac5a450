#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/base/FieldTable.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TAtribut.h"

namespace zentaro {

// An entity's attributes by entity ID and the attributes by ID, valid while the list's revision
// and the model's change count stay.
struct AttributeEntityIndex {
    uint64_t revision = 0;
    uint64_t changeCount = 0;
    std::unordered_map<int32_t, std::vector<TAtribut*>> byEntity;
    std::unordered_map<int32_t, TAtribut*> byId;  // the first attribute of each ID
};

// The attributes of every entity of a model, in one list; no XML list element.
class TList_atrib : public TTypedList<TAtribut> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_atrib"; }

    // Index of the last attribute of that dictionary type; -1 if none.
    int LastIndexOfDictType(int32_t dictTypeId) const;
    // Appends to dest a copy of each of the entity's attributes, in list order; dest does not own
    // them unless it is an owning list.
    void CopyEntityAttributes(int32_t entityId, TNewList<TBase>& dest) const;
    void DeleteEntityAttributes(int32_t entityId);
    int32_t CountEntityAttributes(int32_t entityId) const;
    int32_t CountEntityPkAttributes(int32_t entityId) const;
    // Primary-key and foreign-key attributes of the entity.
    int32_t CountEntityKeyAttributes(int32_t entityId) const;
    bool EntityHasPk(int32_t entityId) const;
    // Attributes that reference the relationship, by their primary or a further reference.
    int32_t CountRelationFkAttributes(int32_t relationId) const;
    // Index of the first attribute whose primary reference names that parent attribute and
    // relationship; -1 if none.
    int IndexOfForeignKey(int32_t attrFkId, int32_t relationFkId) const;

    // The entity's attributes in list order, from an index of the whole list that is built again
    // once the list's revision or the model's change count moved: a walk over every entity's
    // attributes stays linear.
    const std::vector<TAtribut*>& EntityAttributes(int32_t entityId) const;
    // FindById through the same index: constant time for a report that looks every attribute up.
    TAtribut* FindAttribute(int32_t id) const;

private:
    const AttributeEntityIndex& Index() const;

    mutable std::optional<AttributeEntityIndex> entityIndex_;
};

}  // namespace zentaro
