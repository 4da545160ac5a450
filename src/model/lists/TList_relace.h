#pragma once

#include <cstdint>
#include <string>

#include "model/lists/TTypedList.h"
#include "model/objects/TRelace.h"

namespace zentaro {

class TList_relace : public TTypedList<TRelace> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_relace"; }
    std::string GetXmlElementName() const override { return "LISTREL"; }

    // A new relationship (NewItem, so named) from the parent to the child entity, appended.
    TRelace* AddRelation(int32_t parentEntityId, int32_t childEntityId);
    // The generated key-carrying relationships (identifying or non-identifying, GENERATE set) in
    // which the entity is the parent, resp. the child.
    int32_t CountAsParent(int32_t entityId) const;
    int32_t CountAsChild(int32_t entityId) const;

protected:
    void InitNewItem(TRelace& item) override { item.NAME = Format("Relationship%d", item.ID); }
};

}  // namespace zentaro
