/*
 * Creates relationships between two entities and counts an entity's relationships from either
 * side. Both counts go through IsGeneratedKey, so a relationship that migrates no key or has
 * GENERATE off is left out; one that links an entity to itself counts once as parent and once as
 * child.
 */
#include "model/lists/TList_relace.h"

#include <memory>

#include "model/lists/ListScan.h"

namespace zentaro {

namespace {

bool IsGeneratedKey(const TRelace& relation) {
    return relation.MigratesKey() && relation.GENERATE;
}

}  // namespace

TRelace* TList_relace::AddRelation(int32_t parentEntityId, int32_t childEntityId) {
    std::unique_ptr<TRelace> relation = NewTypedItem();
    relation->PARENTENTITYID = parentEntityId;
    relation->CHILDENTITYID = childEntityId;
    // Both ends are set before the list sees the relationship, and the unique_ptr still owns it if
    // Add throws.
    Add(relation.get());
    return relation.release();
}

int32_t TList_relace::CountAsParent(int32_t entityId) const {
    return CountWhere(this, [entityId](const TRelace& r) { return r.PARENTENTITYID == entityId && IsGeneratedKey(r); });
}

int32_t TList_relace::CountAsChild(int32_t entityId) const {
    return CountWhere(this, [entityId](const TRelace& r) { return r.CHILDENTITYID == entityId && IsGeneratedKey(r); });
}

}  // namespace zentaro
