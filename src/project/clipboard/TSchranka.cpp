/*
 * Fills and maintains the clipboard's flat lists of copied objects. Copy sets the source model
 * first, because adding an entity searches that model for its attributes, indexes and alternate
 * keys. FinishCopy has to run last: only when all entities are in can it tell which relationships
 * have both ends copied, and which foreign keys must go because their relationship was left
 * behind. The copies refer to each other by their source IDs until a paste gives out new ones.
 */
#include "project/clipboard/TSchranka.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "project/definitions/tlist_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// A free-standing copy (same ID) with a new GUID, appended to the list.
template <class T>
T& AppendCopy(TTypedList<T>& list, const T& source) {
    auto copy = std::make_unique<T>(nullptr);
    copy->Assign(source);
    // NewGuid follows Assign so that the new GUID is the one that remains.
    copy->NewGuid();
    T& added = *copy;
    list.Add(copy.release());
    return added;
}

// Unlike AppendCopy this makes no new GUIDs. It keeps the order of the source list and adds to
// what the target list already holds.
template <class T>
void AppendCopies(TTypedList<T>& list, const TTypedList<T>& source) {
    for (const T* item : source.Items()) {
        auto copy = std::make_unique<T>(nullptr);
        copy->Assign(*item);
        list.Add(copy.release());
    }
}

}  // namespace

void TSchranka::Copy(TProjekt& source, const std::vector<const TBase*>& objects) {
    if (objects.empty()) {
        return;
    }
    SetSource(source);
    // The objects passed in must not be this clipboard's own copies, since this frees those before
    // AddObject reads them.
    Clear();
    for (const TBase* object : objects) {
        AddObject(*object);
    }
    FinishCopy();
}

void TSchranka::SetSource(TProjekt& source) {
    source_ = source.GetDispatch();
    SourceDatabaseId = source.DATABASEID;
}

// Leaves the source and target handles and the database ids alone, so Copy can set the source
// before calling this.
void TSchranka::Clear() {
    CopiedEntities.Clear();
    CopiedAttributes.Clear();
    CopiedIndexes.Clear();
    CopiedIndexItems.Clear();
    CopiedRelations.Clear();
    CopiedNotes.Clear();
    CopiedAlterKeys.Clear();
    CopiedAlterKeyItems.Clear();
    ClearPasted();
    // PasteInto raises the counter before using it, so the first paste after this works with 2:
    // positions shift by 5 * 2 = 10, and 2 is the first number tried as a name suffix.
    PasteCounter = 1;
}

// PasteInto calls this before it fills the lists. Copied and pasted IDs are paired by list
// position, so objects left from an earlier paste would shift the pairs and relink references
// wrongly.
void TSchranka::ClearPasted() {
    PastedEntities.Clear();
    PastedAttributes.Clear();
    PastedIndexes.Clear();
    PastedIndexItems.Clear();
    PastedRelations.Clear();
    PastedNotes.Clear();
    PastedAlterKeys.Clear();
    PastedAlterKeyItems.Clear();
}

bool TSchranka::IsEmpty() const {
    return CopiedEntities.Count() == 0 && CopiedNotes.Count() == 0;
}

bool TSchranka::IsSingleObject() const {
    // An empty clipboard passes too, since 0 + 0 < 2.
    return CopiedEntities.Count() + CopiedNotes.Count() < 2;
}

void TSchranka::AddObject(const TBase& object) {
    if (const auto* entity = dynamic_cast<const TEntita*>(&object)) {
        AddEntity(*entity);
    } else if (const auto* note = dynamic_cast<const TFreetext*>(&object)) {
        AppendCopy(CopiedNotes, *note);
    }
}

void TSchranka::AddEntity(const TEntita& entity) {
    AppendCopy(CopiedEntities, entity);
    const auto* source = dynamic_cast<const TProjekt*>(source_.Get());
    // The handle is weak: when the source model is gone or is no TProjekt, the entity is copied
    // without its parts.
    if (source == nullptr) {
        return;
    }
    for (const TAtribut* attribute : source->Attributes.Items()) {
        if (attribute->ENTITYID == entity.ID) {
            AddAttribute(*source, *attribute);
        }
    }
    for (const TIndex* index : source->Indexes.Items()) {
        if (index->ENTITYID != entity.ID) {
            continue;
        }
        AppendCopy(CopiedIndexes, *index);
        for (const TIndex_item* item : source->IndexItems.Items()) {
            if (item->INDEXID == index->ID) {
                AppendCopy(CopiedIndexItems, *item);
            }
        }
    }
    for (const TAlterKey* key : source->AlterKeys.Items()) {
        if (key->ENTITYID != entity.ID) {
            continue;
        }
        AppendCopy(CopiedAlterKeys, *key);
        for (const TAlterKeyItem* item : source->AlterKeyItems.Items()) {
            if (item->ALTERKEYID == key->ID) {
                AppendCopy(CopiedAlterKeyItems, *item);
            }
        }
    }
}

void TSchranka::AddAttribute(const TProjekt& source, const TAtribut& attribute) {
    TAtribut& copy = AppendCopy(CopiedAttributes, attribute);
    if (copy.DICTTYPEID <= 0) {
        return;
    }
    // The copy must stand without the dictionary when pasted elsewhere; what the attribute
    // overrides stays its own.
    if (const TDict_item* dictType = source.DictTypes.FindById(copy.DICTTYPEID)) {
        copy.DATATYPEID = dictType->DATATYPEID;
        copy.LENGTH = dictType->LENGTH;
        copy.DECIMAL = dictType->DECIMAL;
        if (!copy.OVERRIDEDEFAULT) {
            copy.DEFAULT = dictType->DEFAULT;
        }
        if (!copy.OVERRIDECHECK) {
            copy.CHECK = dictType->CHECK;
        }
    }
}

void TSchranka::FinishCopy() {
    std::set<int32_t> entityIds;
    for (const TEntita* entity : CopiedEntities.Items()) {
        entityIds.insert(entity->ID);
    }
    if (const auto* source = dynamic_cast<const TProjekt*>(source_.Get())) {
        for (const TRelace* relation : source->Relations.Items()) {
            // Both ends must be copied, otherwise the copied relationship would refer to an entity
            // that is not in the clipboard.
            if (entityIds.count(relation->PARENTENTITYID) != 0 && entityIds.count(relation->CHILDENTITYID) != 0) {
                auto copy = std::make_unique<TRelace>(nullptr);
                copy->Assign(*relation);
                CopiedRelations.Add(copy.release());
            }
        }
    }
    std::set<int32_t> relationIds;
    for (const TRelace* relation : CopiedRelations.Items()) {
        relationIds.insert(relation->ID);
    }
    for (int i = CopiedAttributes.Count() - 1; i >= 0; --i) {
        TAtribut& attribute = *CopiedAttributes.GetItem(i);
        // A separate list, so that the loop below does not walk one that RemoveForeignKey may
        // change. With extra references A and B and the primary P, the order is B, A, P.
        std::vector<ForeignKeyRef> refs(attribute.ExtraForeignKeys.rbegin(), attribute.ExtraForeignKeys.rend());
        if (attribute.ATTRFKID != 0) {
            refs.push_back(attribute.PrimaryForeignKey());
        }
        for (const ForeignKeyRef& ref : refs) {
            if (relationIds.count(ref.relationId) == 0) {
                attribute.RemoveForeignKey(ref.attrId, ref.relationId, ref.entityId);
            }
        }
        // With its last foreign key dropped, the attribute is an ordinary one of its entity and no
        // longer counts as migrated.
        if (!attribute.IsForeignKey()) {
            attribute.Migrated = false;
        }
    }
    for (TEntita* entity : CopiedEntities.Items()) {
        // Worked out afresh from the copied relationships: a child copied without its identifying
        // parent becomes independent, whatever it was in the source model.
        entity->DEPENDENT = false;
        for (const TRelace* relation : CopiedRelations.Items()) {
            if (relation->TYPE == TRelace::kIdentifying && relation->CHILDENTITYID == entity->ID) {
                entity->DEPENDENT = true;
            }
        }
    }
}

void TSchranka::MovePastedTo(Point point) {
    // The search for the minimum starts from a real object, because starting from 0 would give a
    // wrong corner when all positions are positive.
    const Point* first = PastedEntities.Count() > 0 ? &PastedEntities.GetItem(0)->POSITION
                         : PastedNotes.Count() > 0  ? &PastedNotes.GetItem(0)->POS
                                                    : nullptr;
    if (first == nullptr) {
        return;
    }
    Point minimum = *first;
    for (const TEntita* entity : PastedEntities.Items()) {
        minimum.x = std::min(minimum.x, entity->POSITION.x);
        minimum.y = std::min(minimum.y, entity->POSITION.y);
    }
    for (const TFreetext* note : PastedNotes.Items()) {
        minimum.x = std::min(minimum.x, note->POS.x);
        minimum.y = std::min(minimum.y, note->POS.y);
    }
    // All objects move by the same distance, so their layout is kept. Objects at (30, 50) and (10,
    // 80) have the corner (10, 50); for the point (100, 100) the shift is (90, 50), and they end
    // at (120, 100) and (100, 130).
    const int32_t dx = point.x - minimum.x;
    const int32_t dy = point.y - minimum.y;
    for (TEntita* entity : PastedEntities.Items()) {
        entity->POSITION.x += dx;
        entity->POSITION.y += dy;
    }
    for (TFreetext* note : PastedNotes.Items()) {
        note->POS.x += dx;
        note->POS.y += dy;
    }
}

bool TSchranka::IsOtherModel() const {
    // The null test comes first so that two empty handles do not pass for the same model.
    return source_.IsNull() || !(source_ == target_);
}

void TSchranka::Assign(const TSchranka& other) {
    // The other clipboard must not be this one, since its lists would be emptied before they are
    // copied. Clear also resets the paste counter, so the counter is taken over afterwards.
    Clear();
    source_ = other.source_;
    target_ = other.target_;
    SourceDatabaseId = other.SourceDatabaseId;
    TargetDatabaseId = other.TargetDatabaseId;
    PasteCounter = other.PasteCounter;
    AppendCopies(CopiedEntities, other.CopiedEntities);
    AppendCopies(CopiedAttributes, other.CopiedAttributes);
    AppendCopies(CopiedIndexes, other.CopiedIndexes);
    AppendCopies(CopiedIndexItems, other.CopiedIndexItems);
    AppendCopies(CopiedRelations, other.CopiedRelations);
    AppendCopies(CopiedNotes, other.CopiedNotes);
    AppendCopies(CopiedAlterKeys, other.CopiedAlterKeys);
    AppendCopies(CopiedAlterKeyItems, other.CopiedAlterKeyItems);
}

std::string TSchranka::GetDatabaseName(const tlist_sady& typeSets) const {
    const ttyp_sady* definition = typeSets.FindById(SourceDatabaseId);
    return definition != nullptr ? definition->NAME : std::string();
}

bool TSchranka::RemoveDuplicateAlterKeyItems() {
    std::set<std::pair<int32_t, int32_t>> seen;
    bool deleted = false;
    for (int i = 0; i < CopiedAlterKeyItems.Count();) {
        const TAlterKeyItem& item = *CopiedAlterKeyItems.GetItem(i);
        // insert reports false for a pair already seen, so the first of equal items stays. For (5,
        // 7), (5, 8), (5, 7) the third is deleted. The index then stands still, because the next
        // item has moved into the freed place.
        if (!seen.insert({item.ALTERKEYID, item.ATTRIBUTEID}).second) {
            CopiedAlterKeyItems.DeleteAndFree(i);
            deleted = true;
        } else {
            ++i;
        }
    }
    return deleted;
}

}  // namespace zentaro
