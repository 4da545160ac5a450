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

// Items gathered for entities' lists in order, by the entity's position in its list, then each
// list filled at once: a list made at its final size instead of growing item by item.
template <class T>
class EntityLists {
public:
    EntityLists(const TList_entity& entities, size_t expected) : entities_(entities) { entries_.reserve(expected); }

    void Add(int32_t entity, T* item) { entries_.emplace_back(entity, item); }

    // Only an entity that gained items is touched.
    void Fill(TNewList<T> TEntita::*list) {
        const auto count = static_cast<size_t>(entities_.Count());
        std::vector<size_t> starts(count + 1, 0);
        for (const auto& [entity, item] : entries_) {
            ++starts[static_cast<size_t>(entity) + 1];
        }
        for (size_t i = 1; i < starts.size(); ++i) {
            starts[i] += starts[i - 1];
        }
        std::vector<T*> items(entries_.size());
        std::vector<size_t> next(starts.begin(), starts.end() - 1);
        for (const auto& [entity, item] : entries_) {
            items[next[static_cast<size_t>(entity)]++] = item;
        }
        TNewList<T> batch;
        for (size_t e = 0; e < count; ++e) {
            if (starts[e] == starts[e + 1]) {
                continue;
            }
            batch.Clear();
            for (size_t i = starts[e]; i < starts[e + 1]; ++i) {
                batch.Add(items[i]);
            }
            (entities_.GetItem(static_cast<int>(e))->*list).AddList(batch);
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
    EntityLists<TAtribut> own(Entities, static_cast<size_t>(Attributes.Count()));
    EntityLists<TAtribut> foreignKeys(Entities, 0);
    for (TAtribut* attribute : Attributes.Items()) {
        if (const int32_t owner = entities.Find(attribute->ENTITYID); owner >= 0) {
            own.Add(owner, attribute);
        }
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
    own.Fill(&TEntita::OwnAttributes);
    foreignKeys.Fill(&TEntita::ForeignKeyAttributes);
    EntityLists<TRelace> parents(Entities, static_cast<size_t>(Relations.Count()));
    EntityLists<TRelace> children(Entities, static_cast<size_t>(Relations.Count()));
    for (TRelace* relation : Relations.Items()) {
        const int32_t parent = entities.Find(relation->PARENTENTITYID);
        const int32_t child = entities.Find(relation->CHILDENTITYID);
        relation->ParentEntity = entityAt(parent);
        relation->ChildEntity = entityAt(child);
        if (parent >= 0) {
            parents.Add(parent, relation);
        }
        if (child >= 0) {
            children.Add(child, relation);
        }
    }
    parents.Fill(&TEntita::ParentRelations);
    children.Fill(&TEntita::ChildRelations);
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
