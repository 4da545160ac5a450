/*
 * Answers questions about the attributes of all entities, which share one list. Counting, copying
 * and deleting test the list's items on each call, while EntityAttributes and FindAttribute go
 * through a cached index of raw pointers. Index() may rebuild that cache inside a const call, so
 * even readers must not run concurrently.
 */
#include "model/lists/TList_atrib.h"

#include "model/base/ModelContext.h"
#include "model/lists/ListScan.h"

namespace zentaro {

int TList_atrib::LastIndexOfDictType(int32_t dictTypeId) const {
    for (int i = Count() - 1; i >= 0; --i) {
        if (GetItem(i)->DICTTYPEID == dictTypeId) {
            return i;
        }
    }
    return -1;
}

void TList_atrib::CopyEntityAttributes(int32_t entityId, TNewList<TBase>& dest) const {
    CopyWhere(*this, dest, [entityId](const TAtribut& a) { return a.ENTITYID == entityId; });
}

void TList_atrib::DeleteEntityAttributes(int32_t entityId) {
    DeleteWhere(*this, [entityId](const TAtribut& a) { return a.ENTITYID == entityId; });
}

int32_t TList_atrib::CountEntityAttributes(int32_t entityId) const {
    return CountWhere(this, [entityId](const TAtribut& a) { return a.ENTITYID == entityId; });
}

int32_t TList_atrib::CountEntityPkAttributes(int32_t entityId) const {
    return CountWhere(this, [entityId](const TAtribut& a) { return a.ENTITYID == entityId && a.PK; });
}

// An attribute that is both primary and foreign key counts once: two primary-key attributes, one
// of them also foreign, plus one plain foreign key give 3, not 4.
int32_t TList_atrib::CountEntityKeyAttributes(int32_t entityId) const {
    return CountWhere(this,
                      [entityId](const TAtribut& a) { return a.ENTITYID == entityId && (a.PK || a.IsForeignKey()); });
}

bool TList_atrib::EntityHasPk(int32_t entityId) const {
    return FirstWhere(this, [entityId](const TAtribut& a) { return a.ENTITYID == entityId && a.PK; }) != nullptr;
}

int32_t TList_atrib::CountRelationFkAttributes(int32_t relationId) const {
    return CountWhere(this, [relationId](const TAtribut& a) { return a.ReferencesRelation(relationId); });
}

int TList_atrib::IndexOfForeignKey(int32_t attrFkId, int32_t relationFkId) const {
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->ATTRFKID == attrFkId && GetItem(i)->RELATIONFKID == relationFkId) {
            return i;
        }
    }
    return -1;
}

const AttributeEntityIndex& TList_atrib::Index() const {
    const uint64_t changeCount = Owner() != nullptr ? Owner()->ChangeCount() : 0;
    // Both counters must match for the index to be reused. A list without an owner has the change
    // count fixed at 0, so there only a new revision causes a rebuild.
    if (!entityIndex_ || entityIndex_->revision != Revision() || entityIndex_->changeCount != changeCount) {
        // This destroys the old maps, and with them the vectors that EntityAttributes returned by
        // reference; callers must not keep such a reference across a change to the list or model.
        entityIndex_.emplace();
        entityIndex_->revision = Revision();
        entityIndex_->changeCount = changeCount;
        for (TAtribut* attribute : Items()) {
            entityIndex_->byEntity[attribute->ENTITYID].push_back(attribute);
            // Unlike assignment through operator[], emplace leaves an existing entry alone, so the
            // first attribute in list order wins when an ID repeats.
            entityIndex_->byId.emplace(attribute->ID, attribute);
        }
    }
    return *entityIndex_;
}

const std::vector<TAtribut*>& TList_atrib::EntityAttributes(int32_t entityId) const {
    // One shared empty vector gives entities without attributes a valid reference to return, and
    // the lookup adds no empty entry to the index.
    static const std::vector<TAtribut*> kNone;
    const AttributeEntityIndex& index = Index();
    const auto found = index.byEntity.find(entityId);
    return found != index.byEntity.end() ? found->second : kNone;
}

TAtribut* TList_atrib::FindAttribute(int32_t id) const {
    const AttributeEntityIndex& index = Index();
    const auto found = index.byId.find(id);
    // An ID set without a change the index sees falls back to the walk.
    if (found != index.byId.end() && found->second->ID == id) {
        return found->second;
    }
    return static_cast<TAtribut*>(FindById(id));
}

}  // namespace zentaro
