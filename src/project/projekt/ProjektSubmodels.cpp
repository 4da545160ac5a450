/*
 * Keeps the placements of a model's objects in step with the objects themselves. A placement names
 * its object by type and ID; UpdateSubmodelItems turns that into a pointer, then adds missing
 * relationship placements and drops those whose entities are not both placed. RepairSubmodelItems
 * works on the stored IDs instead: it ensures the main submodel, removes unplaced title blocks and
 * notes, makes placement IDs unique and discards placements of unknown submodels. The remaining
 * methods create submodels and add, remove, hide or recolour single placements.
 */
#include <algorithm>
#include <deque>
#include <set>
#include <unordered_map>
#include <vector>

#include "model/lists/ListScan.h"
#include "model/lists/ProcessNumbers.h"
#include "project/projekt/TProjekt.h"

// Submodels and the placements (Tsubmod_item) of entities, title blocks, notes and relationships
// in them. The main model (submodel 0) shows every entity and relationship without placements;
// only title blocks and notes are placed there.
namespace zentaro {

namespace {

// Type and ID must both match, because the type decides which list the ID is looked up in; an
// entity and a note may share an ID.
bool IsPlacementOf(const Tsubmod_item& item, uint8_t objectType, int32_t objectId) {
    return item.OBJECTTYPE == objectType && item.OBJECTID == objectId;
}

// FindById's answer (the first item of the ID) for many lookups: the list is indexed once, on the
// first lookup, in place of a scan per lookup.
class FirstById {
public:
    // The index is a snapshot: items added or removed after the first Find are not noticed, and a
    // deleted item would leave a dangling pointer. The list must outlive this object and stay
    // unchanged while it is in use.
    explicit FirstById(const TListCleared& list) : list_(list) {}

    TBase* Find(int32_t id) {
        if (!indexed_) {
            for (TBase* item : list_) {
                items_.try_emplace(item->ID, item);
            }
            indexed_ = true;
        }
        const auto it = items_.find(id);
        return it != items_.end() ? it->second : nullptr;
    }

private:
    const TListCleared& list_;
    bool indexed_ = false;
    std::unordered_map<int32_t, TBase*> items_;
};

}  // namespace

TSubmodel* TProjekt::GetCurrentSubmodel() const {
    return Submodels.FindById(IDSUBMOD);
}

void TProjekt::EnsureMainSubmodel() {
    // By ID, not by an empty list: a file that kept other submodels but not the main one would
    // otherwise lose every note and title block placed on the main model.
    if (Submodels.FindById(0) == nullptr) {
        CreateMainSubmodel();
    }
}

// ID 0 is what EnsureMainSubmodel looks for. The plain pointer is taken before release(), which
// empties the unique_ptr as the list receives the object.
TSubmodel* TProjekt::CreateMainSubmodel() {
    auto submodel = std::make_unique<TSubmodel>(this);
    submodel->ID = 0;
    submodel->NAME = "Main model";
    ApplySubmodelDefaults(*submodel);
    TSubmodel* added = submodel.get();
    Submodels.Add(submodel.release());
    return added;
}

// The submodel is not in the list yet; the caller owns it and has to add it.
std::unique_ptr<TSubmodel> TProjekt::NewSubmodel() {
    std::unique_ptr<TSubmodel> submodel = Submodels.NewTypedItem();
    ApplySubmodelDefaults(*submodel);
    return submodel;
}

// The names differ on the two sides: the submodel's PHYSICALVIEW comes from the model's DATATYPE.
// Values are copied once, so later changes to the model's settings do not reach existing submodels
// through here.
void TProjekt::ApplySubmodelDefaults(TSubmodel& submodel) const {
    submodel.ZOOM = ZOOM;
    submodel.DISPLAYLEVEL = DISPLAYLEVEL;
    submodel.COLOR = COLOR;
    submodel.FULLROLENAME = LFULLROLENAME;
    submodel.SHADOW = LSHADOW;
    submodel.PHYSICALVIEW = DATATYPE;
    submodel.FONT = FONT;
}

// Places the object on the current submodel, IDSUBMOD. Types other than the three tested give null
// and add nothing; relationships are placed by UpdateSubmodelItems. The object needs its final ID
// beforehand, since OBJECTID is copied from it here.
Tsubmod_item* TProjekt::AddSubmodelItem(TBase& object) {
    uint8_t type;
    if (dynamic_cast<TEntita*>(&object) != nullptr) {
        type = Tsubmod_item::kEntity;
    } else if (dynamic_cast<TRazitko_item*>(&object) != nullptr) {
        type = Tsubmod_item::kTitleBlock;
    } else if (dynamic_cast<TFreetext*>(&object) != nullptr) {
        type = Tsubmod_item::kNote;
    } else {
        return nullptr;
    }
    std::unique_ptr<Tsubmod_item> item = SubmodelItems.NewTypedItem();
    item->SUBMODELID = IDSUBMOD;
    item->OBJECTID = object.ID;
    item->OBJECTTYPE = type;
    item->SetPlacedObject(&object);
    Tsubmod_item* added = item.get();
    SubmodelItems.Add(item.release());
    return added;
}

// The list method takes the ID first and the type second, the reverse of this one; both are
// integers, so a mix-up would still compile.
void TProjekt::RemoveSubmodelItems(uint8_t objectType, int32_t objectId) {
    SubmodelItems.DeleteObjectItems(objectId, objectType);
}

// The entity and its relationships stay in the model; only placements go. The second pass removes
// the relationships that touch the entity at either end, and leaves placements whose relationship
// is not found.
void TProjekt::RemoveEntityFromSubmodel(int32_t submodelId, int32_t entityId) {
    DeleteWhere(SubmodelItems, [=](const Tsubmod_item& item) {
        return item.SUBMODELID == submodelId && IsPlacementOf(item, Tsubmod_item::kEntity, entityId);
    });
    DeleteWhere(SubmodelItems, [&](const Tsubmod_item& item) {
        if (item.SUBMODELID != submodelId || item.OBJECTTYPE != Tsubmod_item::kRelation) {
            return false;
        }
        const TRelace* relation = Relations.FindById(item.OBJECTID);
        return relation != nullptr && (relation->PARENTENTITYID == entityId || relation->CHILDENTITYID == entityId);
    });
    SetModified(true);
}

// The placement is kept and only made invisible. If it were deleted, the next UpdateSubmodelItems
// would find both entities placed and the relationship missing, and would add it again.
void TProjekt::HideRelationInSubmodel(int32_t submodelId, int32_t relationId) {
    for (Tsubmod_item* item : SubmodelItems.Items()) {
        if (item->SUBMODELID == submodelId && IsPlacementOf(*item, Tsubmod_item::kRelation, relationId)) {
            item->Visible = false;
        }
    }
}

// A placement that was given a colour of its own differs from oldColor and keeps it.
void TProjekt::RecolorEntityPlacements(int32_t entityId, uint32_t oldColor, uint32_t newColor) {
    for (Tsubmod_item* item : SubmodelItems.Items()) {
        if (IsPlacementOf(*item, Tsubmod_item::kEntity, entityId) && item->COLOR == oldColor) {
            item->COLOR = newColor;
        }
    }
}

void TProjekt::RecolorRelationPlacements(int32_t relationId, uint32_t oldColor, uint32_t newColor) {
    for (Tsubmod_item* item : SubmodelItems.Items()) {
        if (IsPlacementOf(*item, Tsubmod_item::kRelation, relationId) && item->COLOR == oldColor) {
            item->COLOR = newColor;
        }
    }
}

namespace {

// The images of an original DFD object that still have the old colour get the new one.
template <class TList, class TItem>
void RecolorCopies(TList& list, const TItem& original, uint32_t oldColor, uint32_t newColor) {
    // Images refer to their original through PARENTID, so an item that is itself an image has
    // nothing to pass on.
    if (!original.IsMaster()) {
        return;
    }
    for (int i = 0; i < list.Count(); ++i) {
        TItem* copy = list.GetItem(i);
        if (copy->PARENTID == original.ID && copy->COLOR == oldColor) {
            copy->COLOR = newColor;
        }
    }
}

}  // namespace

void TProjekt::RecolorTerminatorCopies(const TTerminator& original, uint32_t oldColor, uint32_t newColor) {
    RecolorCopies(Terminators, original, oldColor, newColor);
}

void TProjekt::RecolorDataStoreCopies(const TDataStore& original, uint32_t oldColor, uint32_t newColor) {
    RecolorCopies(DataStores, original, oldColor, newColor);
}

void TProjekt::RecolorDataFlowCopies(const TDataFlow& original, uint32_t oldColor, uint32_t newColor) {
    RecolorCopies(DataFlows, original, oldColor, newColor);
}

// Pointers are refreshed for the placements of all submodels, even when only one is given; the
// argument limits just the relationship step. Null means each submodel except the main model.
void TProjekt::UpdateSubmodelItems(const TSubmodel* submodel) {
    FirstById entities(Entities);
    FirstById stamps(Stamps);
    FirstById freeTexts(FreeTexts);
    FirstById relations(Relations);
    for (Tsubmod_item* item : SubmodelItems.Items()) {
        TBase* object = nullptr;
        switch (item->OBJECTTYPE) {
            case Tsubmod_item::kEntity:
                object = entities.Find(item->OBJECTID);
                break;
            case Tsubmod_item::kTitleBlock:
                object = stamps.Find(item->OBJECTID);
                break;
            case Tsubmod_item::kNote:
                object = freeTexts.Find(item->OBJECTID);
                break;
            case Tsubmod_item::kRelation:
                object = relations.Find(item->OBJECTID);
                break;
            default:
                break;
        }
        // A placement whose object is not found gets null here, so a pointer from an earlier run
        // does not linger.
        item->SetPlacedObject(object);
    }

    auto placeRelations = [this, &relations](int32_t submodelId) {
        // Position of each entity's first placement: relationships are placed pair by pair in
        // the order of the entity placements, each pair's relationships in list order.
        std::unordered_map<int32_t, int> firstPlacement;
        int position = 0;
        for (const Tsubmod_item* item : SubmodelItems.Items()) {
            if (item->SUBMODELID == submodelId && item->OBJECTTYPE == Tsubmod_item::kEntity) {
                // A repeated entity keeps its first position, though the counter still moves on:
                // placements of 7, 7, 9 give 7 position 0 and 9 position 2. Only the order counts,
                // so gaps do no harm.
                firstPlacement.try_emplace(item->OBJECTID, position++);
            }
        }
        std::set<int32_t> placed;
        for (const Tsubmod_item* item : SubmodelItems.Items()) {
            if (item->SUBMODELID == submodelId && item->OBJECTTYPE == Tsubmod_item::kRelation) {
                placed.insert(item->OBJECTID);
            }
        }
        struct Missing {
            std::pair<int, int> pair;
            TRelace* relation;
        };
        std::vector<Missing> missing;
        for (TRelace* relation : Relations.Items()) {
            const auto parent = firstPlacement.find(relation->PARENTENTITYID);
            const auto child = firstPlacement.find(relation->CHILDENTITYID);
            if (parent != firstPlacement.end() && child != firstPlacement.end() && !placed.contains(relation->ID)) {
                // minmax makes the pair independent of direction. With entities A, B, C at 0, 1,
                // 2, a relationship from C to A gets (0, 2) and is placed before one from B to C
                // with (1, 2). The stable sort keeps relationships of the same pair in list order.
                missing.push_back({std::minmax(parent->second, child->second), relation});
                // Recorded at once, so that a second relationship with the same ID is not placed
                // as well.
                placed.insert(relation->ID);
            }
        }
        std::ranges::stable_sort(missing, {}, &Missing::pair);
        for (const Missing& m : missing) {
            std::unique_ptr<Tsubmod_item> item = SubmodelItems.NewTypedItem();
            item->SUBMODELID = submodelId;
            item->OBJECTTYPE = Tsubmod_item::kRelation;
            item->OBJECTID = m.relation->ID;
            item->SetPlacedObject(m.relation);
            item->COLOR = m.relation->COLOR;
            SubmodelItems.Add(item.release());
        }
        // Drops a relationship as soon as one of its entities has no placement in this submodel.
        // Placements whose relationship is unknown are left alone.
        DeleteWhere(SubmodelItems, [&](const Tsubmod_item& item) {
            if (item.SUBMODELID != submodelId || item.OBJECTTYPE != Tsubmod_item::kRelation) {
                return false;
            }
            const auto* relation = static_cast<const TRelace*>(relations.Find(item.OBJECTID));
            return relation != nullptr && (!firstPlacement.contains(relation->PARENTENTITYID) ||
                                           !firstPlacement.contains(relation->CHILDENTITYID));
        });
    };
    if (submodel != nullptr) {
        placeRelations(submodel->ID);
    } else {
        for (const TSubmodel* each : Submodels.Items()) {
            if (!each->IsMainModel()) {
                placeRelations(each->ID);
            }
        }
    }

    NumberOriginals(Processes);
}

// The main submodel has to exist before the last step, which deletes the placements of every
// submodel it cannot find.
void TProjekt::RepairSubmodelItems() {
    EnsureMainSubmodel();
    DeleteWhere(Stamps, [this](const TRazitko_item& stamp) {
        return SubmodelItems.FindObjectItem(stamp.ID, Tsubmod_item::kTitleBlock) == nullptr;
    });
    DeleteWhere(FreeTexts, [this](const TFreetext& note) {
        return SubmodelItems.FindObjectItem(note.ID, Tsubmod_item::kNote) == nullptr;
    });

    // Each pass gives the first later placement sharing an item's ID the next free ID; a pass
    // that changes nothing ends it. positions holds, per ID, the places of the items that had it
    // (sorted; an entry whose item has moved on to another ID is skipped).
    for (bool changed = true; changed;) {
        changed = false;
        // Rebuilt in each pass, because a pass renumbers only one duplicate per item. With IDs 5,
        // 5, 5 and NextId giving 9 and then 10, the first pass yields 5, 9, 5, the second 5, 9,
        // 10, and the third changes nothing and ends the loop.
        std::unordered_map<int32_t, std::deque<int>> positions;
        for (int i = 0; i < SubmodelItems.Count(); ++i) {
            positions[SubmodelItems.GetItem(i)->ID].push_back(i);
        }
        for (int i = 0; i < SubmodelItems.Count(); ++i) {
            const int32_t id = SubmodelItems.GetItem(i)->ID;
            std::deque<int>& same = positions[id];
            // Leaves at the front the nearest place after i that still holds this ID. Places up to
            // i are dropped for good, since i only grows.
            while (!same.empty() && (same.front() <= i || SubmodelItems.GetItem(same.front())->ID != id)) {
                same.pop_front();
            }
            if (same.empty()) {
                continue;
            }
            const int later = same.front();
            same.pop_front();
            const int32_t newId = SubmodelItems.NextId();
            SubmodelItems.GetItem(later)->ID = newId;
            std::deque<int>& moved = positions[newId];
            // Inserted in sorted position, because the front of each deque is taken as the nearest
            // place.
            moved.insert(std::ranges::upper_bound(moved, later), later);
            changed = true;
        }
    }

    DeleteWhere(SubmodelItems,
                [this](const Tsubmod_item& item) { return Submodels.FindById(item.SUBMODELID) == nullptr; });
}

}  // namespace zentaro
