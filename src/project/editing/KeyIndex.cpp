/*
 * Answers which attribute refers to which key through which relationship without searching the
 * whole model. IndexAttributes numbers the attributes by list position and Track enters their
 * references as Holder entries in one array, linked into a chain per relationship and a chain per
 * key. Entries stay there when a reference or attribute goes, so the finders check a hit against
 * the attribute itself. Changes made on the way are noted as changed attributes and stale entity
 * links, which ChangedInListOrder, BringLinksInStep and RefreshAllLinks later use up.
 */
#include <algorithm>

#include "project/editing/MigrationPass.h"
#include "project/projekt/TProjekt.h"

// Key migration: the lookups of a run, kept in step with what the run changes.
namespace zentaro {

void MigrationPass::IndexAttributes() {
    // Filled before the first Track, because Order looks attributes up in it.
    listed_ = AttributeSnapshot(model_);
    // The list's last ID is the highest one as a rule; any ID beyond it is hashed.
    orderById_.Reserve(0, model_.Attributes.LastId(), listed_.size());
    holdersByKey_.Reserve(0, model_.Attributes.LastId(), listed_.size());
    for (size_t i = 0; i < listed_.size(); ++i) {
        Track(*listed_[i], i);
    }
    for (const TAlterKeyItem* item : model_.AlterKeyItems.Items()) {
        alterKeyAttributes_.insert(item->ATTRIBUTEID);
    }
}

void MigrationPass::Track(TAtribut& attribute, size_t order) {
    // The first attribute of an ID keeps the entry. With IDs 4, 9, 4 the entry for 4 holds
    // position 0, and the third attribute only puts 4 into sharedIds_.
    if (!orderById_.Add(attribute.ID, static_cast<int32_t>(order))) {
        sharedIds_.insert(attribute.ID);
    }
    // This map stays empty until Order first needs it; from then on it has to take in new
    // attributes too, or Order would throw for them.
    if (!everyOrder_.empty()) {
        everyOrder_.emplace(&attribute, order);
    }
    NoteEntityReference(attribute.ENTITYID);
    NoteEntityReference(attribute.ENTITYFKID);
    for (const ForeignKeyRef& ref : attribute.ExtraForeignKeys) {
        NoteEntityReference(ref.entityId);
    }
    if (attribute.IsForeignKey()) {
        referring_.push_back(&attribute);
    }
    if (attribute.ATTRFKID != 0) {
        IndexReference(attribute, attribute.ATTRFKID, attribute.RELATIONFKID);
    }
    for (const ForeignKeyRef& ref : attribute.ExtraForeignKeys) {
        IndexReference(attribute, ref.attrId, ref.relationId);
    }
}

// The attribute's position in the list, by which the finders and sorts decide who comes first.
// With IDs 4, 9, 4 the third attribute finds position 0, sees a different attribute there and gets
// 2 from everyOrder_. The attribute must have been tracked.
size_t MigrationPass::Order(const TAtribut* attribute) {
    const int32_t order = orderById_.Find(attribute->ID);
    if (order >= 0 && listed_[static_cast<size_t>(order)] == attribute) {
        return static_cast<size_t>(order);
    }
    // Another attribute has its ID first: a damaged file.
    if (everyOrder_.empty()) {
        for (size_t i = 0; i < listed_.size(); ++i) {
            everyOrder_.emplace(listed_[i], i);
        }
    }
    return everyOrder_.at(attribute);
}

void MigrationPass::IndexReference(TAtribut& attribute, int32_t attrId, int32_t relationId) {
    // Lets the finders give up at once on a relationship newer than any reference seen so far.
    highestRelationRef_ = std::max(highestRelationRef_, relationId);
    const int32_t head = holdersByRelation_.Find(relationId);
    for (int32_t i = head; i >= 0; i = holders_[static_cast<size_t>(i)].next) {
        const Holder& holder = holders_[static_cast<size_t>(i)];
        // The same attribute, key and relationship are entered once, so tracking a reference again
        // adds nothing.
        if (holder.attribute == &attribute && holder.attrId == attrId) {
            return;
        }
    }
    // The new entry goes to the front of both chains. If the relationship's chain starts at 5 and
    // the array has 8 entries, the new one gets index 8 with next 5, and the chain now starts at
    // 8. A negative index ends a chain.
    holders_.push_back({&attribute, Order(&attribute), attrId, head, holdersByKey_.Find(attrId)});
    holdersByRelation_.Set(relationId, static_cast<int32_t>(holders_.size() - 1));
    holdersByKey_.Set(attrId, static_cast<int32_t>(holders_.size() - 1));
}

// Appends what the chain holds, unchecked: the result can include removed attributes, ones that
// have dropped the reference, and the same attribute twice when it takes the key through two
// relationships.
void MigrationPass::AddReferrers(int32_t attrId, std::vector<TAtribut*>& referrers) const {
    for (int32_t i = holdersByKey_.Find(attrId); i >= 0; i = holders_[static_cast<size_t>(i)].nextOfKey) {
        referrers.push_back(holders_[static_cast<size_t>(i)].attribute);
    }
}

const TAtribut* MigrationPass::FindAttribute(int32_t id) const {
    const int32_t order = orderById_.Find(id);
    const TAtribut* first = order >= 0 ? listed_[static_cast<size_t>(order)] : nullptr;
    // The first one of that ID went; with a damaged file another may share it.
    return first != nullptr && remover_.IsRemoved(first) ? model_.Attributes.FindById(id) : first;
}

TAtribut* MigrationPass::FindByPrimaryReference(int32_t attrId, int32_t relationId) const {
    if (attrId == 0) {
        // Only a damaged key has ID 0; attributes without a primary reference are not indexed.
        const int index = model_.Attributes.IndexOfForeignKey(attrId, relationId);
        return index >= 0 ? model_.Attributes.GetItem(index) : nullptr;
    }
    if (relationId > highestRelationRef_) {
        return nullptr;
    }
    const Holder* first = nullptr;
    // The chain runs from the newest entry to the oldest, not in list order, so it is walked to
    // its end and the lowest order wins.
    for (int32_t i = holdersByRelation_.Find(relationId); i >= 0; i = holders_[static_cast<size_t>(i)].next) {
        const Holder& holder = holders_[static_cast<size_t>(i)];
        const TAtribut* attribute = holder.attribute;
        // IsRemoved works on the pointer and has to come before the attribute's fields are read.
        if (holder.attrId == attrId && !remover_.IsRemoved(attribute) && attribute->ATTRFKID == attrId &&
            attribute->RELATIONFKID == relationId && (first == nullptr || holder.order < first->order)) {
            first = &holder;
        }
    }
    return first != nullptr ? first->attribute : nullptr;
}

// Unlike FindByPrimaryReference, this also accepts a further reference in ExtraForeignKeys, but
// only on an attribute of the given child entity.
TAtribut* MigrationPass::FindMigrated(int32_t attrId, int32_t relationId, int32_t childEntityId) const {
    if (relationId > highestRelationRef_) {
        return nullptr;
    }
    const Holder* first = nullptr;
    for (int32_t i = holdersByRelation_.Find(relationId); i >= 0; i = holders_[static_cast<size_t>(i)].next) {
        const Holder& holder = holders_[static_cast<size_t>(i)];
        const TAtribut* attribute = holder.attribute;
        if (holder.attrId != attrId || remover_.IsRemoved(attribute) || attribute->ENTITYID != childEntityId ||
            (first != nullptr && holder.order > first->order)) {
            continue;
        }
        // Checked on the attribute as it is now, since the entry may stand for a reference dropped
        // after it was indexed.
        const bool refers =
            (attribute->ATTRFKID == attrId && attribute->RELATIONFKID == relationId) ||
            std::any_of(attribute->ExtraForeignKeys.begin(), attribute->ExtraForeignKeys.end(),
                        [&](const ForeignKeyRef& ref) { return ref.attrId == attrId && ref.relationId == relationId; });
        if (refers) {
            first = &holder;
        }
    }
    return first != nullptr ? first->attribute : nullptr;
}

bool MigrationPass::HasAlterKeyItem(const TAtribut& attribute) const {
    // No alternate-key item is made during a run.
    return alterKeyAttributes_.contains(attribute.ID) && model_.AlterKeyItems.FindByAttribute(attribute.ID) != nullptr;
}

void MigrationPass::MarkChanged(TAtribut& attribute) {
    // The set keeps an attribute from being noted twice; the vector is what ChangedInListOrder
    // reads.
    if (changedSet_.insert(&attribute).second) {
        changed_.push_back(&attribute);
    }
}

void MigrationPass::Remove(TAtribut& attribute) {
    // Whatever referred to the attribute loses those references: every flag is checked again.
    remover_.Remove(attribute);
    allChanged_ = true;
    allLinksStale_ = true;
    NewEpoch();
}

void MigrationPass::DropReference(TAtribut& attribute, const ForeignKeyRef& ref) {
    Touched(attribute);
    attribute.RemoveForeignKey(ref.attrId, ref.relationId, ref.entityId);
    MarkLinks(ref.entityId);
}

void MigrationPass::ClearKeys(TAtribut& attribute) {
    // Marked before the keys are cleared, as the entity IDs are read from those keys.
    MarkLinks(attribute.ENTITYFKID);
    for (const ForeignKeyRef& ref : attribute.ExtraForeignKeys) {
        MarkLinks(ref.entityId);
    }
    attribute.ClearKeys();
}

void MigrationPass::MarkLinks(int32_t entityId) {
    // An ID without an entity, such as that of an absent reference, marks nothing.
    if (TEntita* entity = FindEntity(entityId)) {
        staleLinks_.insert(entity);
    }
}

void MigrationPass::BringLinksInStep() {
    for (TEntita* entity : staleLinks_) {
        // Tested on each turn because RelinkForeignKeys can set the flag itself. A refresh of the
        // whole model is then due, which makes relinking single entities pointless.
        if (allLinksStale_) {
            break;
        }
        RelinkForeignKeys(*entity);
    }
    staleLinks_.clear();
}

// As the refresh lists them: by attribute in list order, the primary reference first, then the
// further ones from the last. Every attribute that refers to the entity is in its list already,
// with those that no longer do.
void MigrationPass::RelinkForeignKeys(TEntita& entity) {
    // Collected apart from the entity's list, which is cleared before it is filled again. An
    // attribute appears there once per reference, so seen reduces it to one; an attribute with a
    // primary and a further reference to this entity is then added twice again.
    std::vector<TAtribut*> holders;
    std::unordered_set<const TAtribut*> seen;
    for (TAtribut* attribute : entity.ForeignKeyAttributes) {
        if (!remover_.IsRemoved(attribute) && seen.insert(attribute).second) {
            holders.push_back(attribute);
        }
    }
    std::sort(holders.begin(), holders.end(),
              [this](const TAtribut* a, const TAtribut* b) { return Order(a) < Order(b); });
    TNewList<TAtribut>& links = entity.ForeignKeyAttributes;
    links.Clear();
    for (TAtribut* attribute : holders) {
        if (attribute->ENTITYFKID != 0 && attribute->ENTITYFKID == entity.ID) {
            links.Add(attribute);
        }
        for (auto ref = attribute->ExtraForeignKeys.rbegin(); ref != attribute->ExtraForeignKeys.rend(); ++ref) {
            if (FindAttribute(ref->attrId) == nullptr) {
                // The refresh drops such a reference; it does so for the whole model.
                allLinksStale_ = true;
                // Leaves the list partly filled, which is made good by the full refresh that the
                // flag calls for.
                return;
            }
            if (ref->entityId == entity.ID) {
                links.Add(attribute);
            }
        }
    }
}

void MigrationPass::RefreshAllLinks() {
    model_.RefreshLinks();
    NewEpoch();
    // The refresh has covered these entities as well, so nothing is left to relink one by one.
    staleLinks_.clear();
    allLinksStale_ = false;
    // The refresh may have dropped references, so every key flag is checked again.
    allChanged_ = true;
}

// Hands over the attributes whose key flags need checking and resets the record, so a second call
// returns only what changed in between. After a removal or a full refresh these are the foreign
// key attributes in referring_, otherwise the ones noted by MarkChanged.
std::vector<TAtribut*> MigrationPass::ChangedInListOrder() {
    std::vector<TAtribut*> attributes;
    if (allChanged_) {
        for (TAtribut* attribute : referring_) {
            if (!remover_.IsRemoved(attribute)) {
                attributes.push_back(attribute);
            }
        }
    } else {
        for (TAtribut* attribute : changed_) {
            if (!remover_.IsRemoved(attribute)) {
                attributes.push_back(attribute);
            }
        }
        // Changes were noted in the order they happened; sorting makes the result independent of
        // that.
        std::sort(attributes.begin(), attributes.end(),
                  [this](const TAtribut* a, const TAtribut* b) { return Order(a) < Order(b); });
    }
    allChanged_ = false;
    changed_.clear();
    changedSet_.clear();
    return attributes;
}

}  // namespace zentaro
