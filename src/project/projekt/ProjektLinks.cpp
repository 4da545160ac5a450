#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/lists/IdTable.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

// The transient references between model objects, the repairs after loading a file and the
// links of to-do items.
namespace zentaro {

namespace {

// Item by ID, the first of the list when IDs repeat (as FindById answers).
template <class TItem, class TList>
IdTable<TItem*, nullptr> IndexById(const TList& list) {
    IdTable<TItem*, nullptr> byId;
    // The list's last ID is the highest one as a rule; any ID beyond it is hashed.
    byId.Reserve(0, list.LastId(), static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        TItem* item = list.GetItem(i);
        byId.Add(item->ID, item);
    }
    return byId;
}

template <class TItem>
TItem* Lookup(const IdTable<TItem*, nullptr>& byId, int32_t id) {
    return byId.Find(id);
}

// An item's position in its list by ID, the first of the list when IDs repeat (as FindById
// answers).
template <class TList>
IdTable<int32_t, -1> PositionsById(const TList& list) {
    IdTable<int32_t, -1> byId;
    byId.Reserve(0, list.LastId(), static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        byId.Add(list.GetItem(i)->ID, i);
    }
    return byId;
}

// The entity (by position in its list, or none: -1) of each item of a list, 4 bytes an item; then
// each entity's list filled at once, in item order, made at its final size. The items are taken
// again from the list's references, not read.
template <class T>
class OwnerPositions {
public:
    explicit OwnerPositions(size_t items) : owners_(items, -1) {}

    void Set(size_t item, int32_t entity) { owners_[item] = entity; }

    // Only an entity that gains items is touched.
    template <class TSource>
    void Fill(const TList_entity& entities, const TSource& source, TNewList<T> TEntita::*list) const {
        const auto count = static_cast<size_t>(entities.Count());
        std::vector<uint32_t> starts(count + 1, 0);
        for (const int32_t entity : owners_) {
            if (entity >= 0) {
                ++starts[static_cast<size_t>(entity) + 1];
            }
        }
        for (size_t e = 1; e <= count; ++e) {
            starts[e] += starts[e - 1];
        }
        std::vector<T*> items(starts[count]);
        std::vector<uint32_t> next(starts.begin(), starts.end() - 1);
        auto owner = owners_.begin();
        for (T* item : source.Items()) {
            if (const int32_t entity = *owner++; entity >= 0) {
                items[next[static_cast<size_t>(entity)]++] = item;
            }
        }
        TNewList<T> batch;
        for (size_t e = 0; e < count; ++e) {
            if (starts[e] == starts[e + 1]) {
                continue;
            }
            batch.Clear();
            for (uint32_t i = starts[e]; i < starts[e + 1]; ++i) {
                batch.Add(items[i]);
            }
            (entities.GetItem(static_cast<int>(e))->*list).AddList(batch);
        }
    }

private:
    std::vector<int32_t> owners_;
};

// Items gathered for entities' lists in order, where an item may go to several entities (few do);
// then each list filled at once.
template <class T>
class EntityLists {
public:
    explicit EntityLists(const TList_entity& entities) : entities_(entities) {}

    void Add(int32_t entity, T* item) { entries_.emplace_back(entity, item); }

    // Only an entity that gained items is touched.
    void Fill(TNewList<T> TEntita::*list) {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        TNewList<T> batch;
        for (auto run = entries_.begin(); run != entries_.end();) {
            const int32_t entity = run->first;
            batch.Clear();
            for (; run != entries_.end() && run->first == entity; ++run) {
                batch.Add(run->second);
            }
            (entities_.GetItem(entity)->*list).AddList(batch);
        }
    }

private:
    const TList_entity& entities_;
    std::vector<std::pair<int32_t, T*>> entries_;
};

// Files written before these program versions lack what later versions keep.
constexpr int32_t kVersionWithMigratedFlags = 2009000;
constexpr int32_t kVersionWithRelationColors = 2015000;
constexpr int32_t kDefaultAlignGridStep = 10;

}  // namespace

void TProjekt::RefreshLinks() {
    for (TEntita* entity : Entities.Items()) {
        entity->OwnAttributes.Clear();
        entity->ForeignKeyAttributes.Clear();
        entity->ParentRelations.Clear();
        entity->ChildRelations.Clear();
    }
    const auto entities = PositionsById(Entities);
    const auto entityAt = [this](int32_t position) { return position >= 0 ? Entities.GetItem(position) : nullptr; };
    // Sorted attribute IDs, made when the first further reference needs them.
    std::vector<int32_t> attributeIds;
    const auto isAttribute = [&](int32_t id) {
        if (attributeIds.empty()) {
            attributeIds.reserve(static_cast<size_t>(Attributes.Count()));
            for (const TAtribut* attribute : Attributes.Items()) {
                attributeIds.push_back(attribute->ID);
            }
            std::sort(attributeIds.begin(), attributeIds.end());
        }
        return std::binary_search(attributeIds.begin(), attributeIds.end(), id);
    };
    OwnerPositions<TAtribut> own(static_cast<size_t>(Attributes.Count()));
    EntityLists<TAtribut> foreignKeys(Entities);
    size_t at = 0;
    for (TAtribut* attribute : Attributes.Items()) {
        own.Set(at++, entities.Find(attribute->ENTITYID));
        if (attribute->ENTITYFKID != 0) {
            if (const int32_t parent = entities.Find(attribute->ENTITYFKID); parent >= 0) {
                foreignKeys.Add(parent, attribute);
            }
        }
        if (attribute->ExtraForeignKeys.empty()) {
            continue;
        }
        const std::vector<ForeignKeyRef> further = attribute->ExtraForeignKeys;
        for (auto ref = further.rbegin(); ref != further.rend(); ++ref) {
            if (!isAttribute(ref->attrId)) {
                attribute->RemoveForeignKey(ref->attrId, ref->relationId, ref->entityId);
            } else if (const int32_t parent = entities.Find(ref->entityId); parent >= 0) {
                foreignKeys.Add(parent, attribute);
            }
        }
    }
    own.Fill(Entities, Attributes, &TEntita::OwnAttributes);
    foreignKeys.Fill(&TEntita::ForeignKeyAttributes);
    OwnerPositions<TRelace> parents(static_cast<size_t>(Relations.Count()));
    OwnerPositions<TRelace> children(static_cast<size_t>(Relations.Count()));
    at = 0;
    for (TRelace* relation : Relations.Items()) {
        const int32_t parent = entities.Find(relation->PARENTENTITYID);
        const int32_t child = entities.Find(relation->CHILDENTITYID);
        relation->ParentEntity = entityAt(parent);
        relation->ChildEntity = entityAt(child);
        parents.Set(at, parent);
        children.Set(at++, child);
    }
    parents.Fill(Entities, Relations, &TEntita::ParentRelations);
    children.Fill(Entities, Relations, &TEntita::ChildRelations);
    // Each index's column names in item order, written into the first index of its ID; another
    // index of that ID gets the same text.
    const auto indexes = IndexById<TIndex>(Indexes);
    for (TIndex* index : Indexes.Items()) {
        index->ColumnsText.clear();
    }
    for (const TIndex_item* item : IndexItems.Items()) {
        if (TIndex* index = Lookup(indexes, item->INDEXID)) {
            std::string& text = index->ColumnsText;
            if (!text.empty()) {
                text += ',';
            }
            text += item->NAME;
        }
    }
    for (TIndex* index : Indexes.Items()) {
        TIndex* first = Lookup(indexes, index->ID);
        if (first != index) {
            index->ColumnsText = first->ColumnsText;
        }
    }
}

void TProjekt::UpgradeAfterLoad() {
    for (TAtribut* attribute : Attributes.Items()) {
        attribute->AfterLoad();
    }

    const ttyp_sady* definition = TypeSet();
    if (DATABASEID > ttyp_sady::kLastBuiltInId && definition != nullptr) {
        // A user-made definition may have lost types since the file was written.
        const TList_typ& types = definition->DataTypes;
        for (TDict_item* dictType : DictTypes.Items()) {
            if (types.FindById(dictType->DATATYPEID) == nullptr) {
                dictType->DATATYPEID = definition->DEFAULTTYPEID;
            }
        }
        for (TAtribut* attribute : Attributes.Items()) {
            if (attribute->DICTTYPEID <= 0 && types.FindById(attribute->DATATYPEID) == nullptr) {
                attribute->DATATYPEID = definition->DEFAULTTYPEID;
            }
        }
    }

    const int32_t version = GetFileVersionNumber();
    if (version < kVersionWithMigratedFlags) {
        for (TAtribut* attribute : Attributes.Items()) {
            if (attribute->IsForeignKey()) {
                attribute->Migrated = true;
            } else if (attribute->PK) {
                attribute->SetForcedPK(true);
            }
        }
        int32_t next = 0;
        for (TToDoItem* item : ToDoItems.Items()) {
            item->ID = next++;
        }
        ToDoItems.RecalcMaxId();
    }
    if (version < kVersionWithRelationColors) {
        for (Tsubmod_item* item : SubmodelItems.Items()) {
            if (item->OBJECTTYPE == Tsubmod_item::kRelation) {
                item->COLOR = 0;
            }
        }
    }

    for (TRelace* relation : Relations.Items()) {
        if (relation->PARENTENTITYID != relation->CHILDENTITYID) {
            continue;
        }
        relation->ClearPoints();
        for (Tsubmod_item* item : SubmodelItems.Items()) {
            if (item->OBJECTTYPE == Tsubmod_item::kRelation && item->OBJECTID == relation->ID) {
                item->ClearPoints();
            }
        }
    }
    for (TSubmodel* submodel : Submodels.Items()) {
        if (submodel->ALIGNGRIDSTEPX == 0) {
            submodel->ALIGNGRIDSTEPX = kDefaultAlignGridStep;
        }
        if (submodel->ALIGNGRIDSTEPY == 0) {
            submodel->ALIGNGRIDSTEPY = kDefaultAlignGridStep;
        }
    }
}

void TProjekt::CheckToDoLinks() {
    for (int i = ToDoItems.Count() - 1; i >= 0; --i) {
        TToDoItem* item = ToDoItems.GetItem(i);
        bool linked;
        switch (item->PARENTOBJECTTYPE) {
            case TToDoItem::kEntity:
                linked = Entities.FindById(item->PARENTOBJECTID) != nullptr;
                break;
            case TToDoItem::kDictionaryType:
                linked = DictTypes.FindById(item->PARENTOBJECTID) != nullptr;
                break;
            case TToDoItem::kRelationship:
                linked = Relations.FindById(item->PARENTOBJECTID) != nullptr;
                break;
            default:
                continue;
        }
        if (!linked) {
            item->PARENTOBJECTID = 0;
            item->PARENTOBJECTTYPE = TToDoItem::kUnassigned;
        }
    }
}

}  // namespace zentaro
