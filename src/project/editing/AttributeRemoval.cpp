/*
 * Takes attributes out of a model together with what points at them. DiscardAttribute frees a
 * single one and leaves other attributes' references alone, while AttributeRemover follows those
 * references: Remove collects wave after wave through DropReferencesTo, then TakeOut clears the
 * lists for all of them together. Until then the removed attributes still stand in Attributes, so
 * FindLeft must skip them by asking IsRemoved. Their objects pass to graveyard_, which keeps them
 * readable until the remover is destroyed.
 */
#include "project/editing/AttributeRemoval.h"

#include <algorithm>

#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

template <class T, class Gone>
void RemoveWhere(TNewList<T>& list, Gone gone) {
    // Backwards, so a deletion moves only entries already tested.
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (gone(list.GetItem(i))) {
            list.Delete(i);
        }
    }
}

template <class Gone>
void ForgetAttributesWhere(TProjekt& model, Gone gone) {
    for (TEntita* entity : model.Entities.Items()) {
        RemoveWhere(entity->OwnAttributes, gone);
        RemoveWhere(entity->ForeignKeyAttributes, gone);
    }
}

void DeleteItemsOf(TProjekt& model, int32_t attributeId) {
    model.IndexItems.DeleteAttributeItems(attributeId);
    model.AlterKeyItems.DeleteAttributeItems(attributeId);
}

// Sorted without repeats, for lookups cheaper than a hash while few go at once.
template <class T>
std::vector<T> SortedSet(std::vector<T> values) {
    // Sorting must come first, as unique drops only neighbouring repeats: 7, 3, 7 becomes 3, 7, 7
    // and then 3, 7.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

template <class T>
bool Holds(const std::vector<T>& sorted, const T& value) {
    // The values must be in ascending order, as SortedSet leaves them; a binary search of an
    // unsorted vector can miss a value it holds.
    return std::binary_search(sorted.begin(), sorted.end(), value);
}

// The IDs must be sorted and free of 0, which DropReferencesTo sees to; otherwise an ATTRFKID of 0
// would count as a match.
bool ReferencesAny(const TAtribut& attribute, const std::vector<int32_t>& ids) {
    if (Holds(ids, attribute.ATTRFKID)) {
        return true;
    }
    return std::any_of(attribute.ExtraForeignKeys.begin(), attribute.ExtraForeignKeys.end(),
                       [&](const ForeignKeyRef& ref) { return Holds(ids, ref.attrId); });
}

}  // namespace

void ForgetAttributes(TProjekt& model, const std::unordered_set<const TAtribut*>& gone) {
    if (!gone.empty()) {
        // Compares addresses, not IDs, so another attribute with the same ID stays listed.
        ForgetAttributesWhere(model, [&](const TAtribut* attribute) { return gone.contains(attribute); });
    }
}

void ForgetRelation(TProjekt& model, const TRelace& relation) {
    for (TEntita* entity : model.Entities.Items()) {
        RemoveWhere(entity->ParentRelations, [&](const TRelace* item) { return item == &relation; });
        RemoveWhere(entity->ChildRelations, [&](const TRelace* item) { return item == &relation; });
    }
}

std::vector<TAtribut*> AttributeSnapshot(const TProjekt& model) {
    std::vector<TAtribut*> attributes;
    attributes.reserve(model.Attributes.Count());
    for (TAtribut* attribute : model.Attributes.Items()) {
        attributes.push_back(attribute);
    }
    return attributes;
}

void DiscardAttribute(TProjekt& model, int index) {
    TAtribut* attribute = model.Attributes.GetItem(index);
    // The object is freed last: its ID is needed to find the items, and the entities' lists must
    // let go of the pointer before it dangles. The index must be valid, as it is not checked here.
    DeleteItemsOf(model, attribute->ID);
    ForgetAttributes(model, {attribute});
    model.Attributes.DeleteAndFree(index);
}

AttributeRemover::AttributeRemover(TProjekt& model, const RemovalLookups* lookups) : model_(model), lookups_(lookups) {}

// Defined here because destroying graveyard_ needs the full TAtribut class, which the header only
// declares.
AttributeRemover::~AttributeRemover() = default;

// Wave by wave: the attributes of a wave go together, and those their going leaves without a
// foreign key make the next one. Attributes is walked once per wave (not at all with lookups,
// unless an ID may be shared) and the lists once at the end, however many attributes go.
void AttributeRemover::Remove(TAtribut& attribute) {
    // If 11 refers to 10 and 12 to 11, both migrated and with no other foreign key, removing 10
    // runs the waves 10, 11, 12 and takes all three out together.
    std::vector<TAtribut*> taken;
    std::vector<TAtribut*> wave{&attribute};
    while (!wave.empty()) {
        std::vector<int32_t> ids;
        for (TAtribut* next : wave) {
            // Marks the attribute as removed before its references are searched. The insert fails
            // for one already taken, so a circle of references ends and a second Remove of the
            // same attribute does nothing.
            if (removed_.insert(next).second) {
                taken.push_back(next);
                ids.push_back(next->ID);
            }
        }
        wave = DropReferencesTo(std::move(ids));
    }
    TakeOut(taken);
}

void AttributeRemover::TakeOut(const std::vector<TAtribut*>& taken) {
    if (taken.empty()) {
        return;
    }
    std::vector<int32_t> ids;
    for (const TAtribut* attribute : taken) {
        ids.push_back(attribute->ID);
    }
    ids = SortedSet(std::move(ids));
    const std::vector<const TAtribut*> gone = SortedSet(std::vector<const TAtribut*>(taken.begin(), taken.end()));
    const auto idGone = [&](const auto& item) { return Holds(ids, item.ATTRIBUTEID); };
    DeleteWhere(model_.IndexItems, idGone);
    DeleteWhere(model_.AlterKeyItems, idGone);
    ForgetAttributesWhere(model_, [&](const TAtribut* attribute) { return Holds(gone, attribute); });
    // Each goes from its first place in the list; the list keeps its order.
    std::vector<bool> found(gone.size(), false);
    auto& list = model_.Attributes;
    // The place the next surviving attribute moves to. From A, B, C, D with B going, C moves to 1
    // and D to 2, kept ends at 3 and the last slot is dropped below.
    int kept = 0;
    for (int i = 0; i < list.Count(); ++i) {
        TAtribut* item = list.GetItem(i);
        const auto at = std::lower_bound(gone.begin(), gone.end(), item);
        // Without the found flag, an attribute listed twice would get two owners in graveyard_ and
        // be freed twice.
        if (at != gone.end() && *at == item && !found[static_cast<size_t>(at - gone.begin())]) {
            found[static_cast<size_t>(at - gone.begin())] = true;
            graveyard_.emplace_back(item);
            continue;
        }
        if (kept != i) {
            list.SetItem(kept, item);
        }
        ++kept;
    }
    // The slots left over hold pointers that have moved forward or into graveyard_, so they are
    // dropped without freeing the objects.
    while (list.Count() > kept) {
        list.Delete(list.Count() - 1);
    }
}

void AttributeRemover::FindLeft(const std::vector<int32_t>& ids, std::vector<TAtribut*>& referring,
                                std::vector<int32_t>& held) const {
    const bool mayShare = lookups_ == nullptr ||
                          std::any_of(ids.begin(), ids.end(), [&](int32_t id) { return lookups_->MayShareId(id); });
    if (lookups_ != nullptr) {
        for (int32_t id : ids) {
            lookups_->AddReferrers(id, referring);
        }
        // The lookups may name attributes that are removed or no longer refer to these IDs, so
        // each is checked again.
        std::erase_if(referring, [&](const TAtribut* attribute) {
            return IsRemoved(attribute) || !attribute->IsForeignKey() || !ReferencesAny(*attribute, ids);
        });
        // With lookups, the walk below serves only to find IDs that a remaining attribute shares.
        if (!mayShare) {
            return;
        }
    }
    for (TAtribut* attribute : model_.Attributes.Items()) {
        const bool shares = Holds(ids, attribute->ID);
        // Left false with lookups, which have already filled referring; otherwise attributes would
        // be added twice.
        const bool refers = lookups_ == nullptr && attribute->IsForeignKey() && ReferencesAny(*attribute, ids);
        if ((shares || refers) && !IsRemoved(attribute)) {
            if (shares) {
                held.push_back(attribute->ID);
            }
            if (refers) {
                referring.push_back(attribute);
            }
        }
    }
}

std::vector<TAtribut*> AttributeRemover::DropReferencesTo(std::vector<int32_t> ids) {
    // An ID of 0 would match attributes whose ATTRFKID is 0.
    std::erase(ids, 0);
    ids = SortedSet(std::move(ids));
    if (ids.empty()) {
        return {};
    }
    // With a damaged file two attributes may share an ID; the references then stay with the one
    // that is left.
    std::vector<int32_t> left;
    std::vector<TAtribut*> referring;
    FindLeft(ids, referring, left);
    left = SortedSet(std::move(left));
    // If 4 and 9 go but a remaining attribute also has ID 9, only the references to 4 are dropped.
    std::erase_if(ids, [&](int32_t id) { return Holds(left, id); });
    std::vector<TAtribut*> orphans;
    for (TAtribut* attribute : referring) {
        // Tested again, as ids may have shrunk since the search. An attribute listed twice also
        // stops here the second time, its references being gone.
        if (ids.empty() || !ReferencesAny(*attribute, ids)) {
            continue;
        }
        // A copy, because RemoveForeignKey changes the attribute's own references during the loop.
        std::vector<ForeignKeyRef> refs = attribute->ExtraForeignKeys;
        refs.push_back(attribute->PrimaryForeignKey());
        for (const ForeignKeyRef& ref : refs) {
            if (Holds(ids, ref.attrId)) {
                attribute->RemoveForeignKey(ref.attrId, ref.relationId, ref.entityId);
            }
        }
        // Another foreign key remains, so the attribute keeps its role name and its place in the
        // model.
        if (attribute->IsForeignKey()) {
            continue;
        }
        attribute->ROLENAME.clear();
        if (attribute->Migrated) {
            orphans.push_back(attribute);
        } else {
            attribute->ClearKeys();
        }
    }
    return orphans;
}

}  // namespace zentaro
