#include <map>
#include <memory>

#include "project/clipboard/TSchranka.h"
#include "project/convert/ValueListType.h"
#include "project/definitions/DefinitionStore.h"
#include "project/projekt/TProjekt.h"

// Pasting: the second set of copies, made for the target model.
namespace zentaro {

namespace {

// A copy with a new GUID and the target list's next ID, appended to the pasted list.
template <class T>
T& AppendPasted(TTypedList<T>& pasted, const T& copied, TListCleared& targetList) {
    auto copy = std::make_unique<T>(nullptr);
    copy->Assign(copied);
    copy->NewGuid();
    copy->ID = targetList.NextId();
    T& added = *copy;
    pasted.Add(copy.release());
    return added;
}

// text + suffix, the text cut so that the whole fits the limit (0: no limit).
std::string WithSuffix(const std::string& text, const std::string& suffix, int32_t limit) {
    if (limit <= 0) {
        return text + suffix;
    }
    const int32_t room = limit - static_cast<int32_t>(suffix.size());
    return LeftStr(LeftStr(text, std::max(room, 0)) + suffix, limit);
}

// Whether another object of the target, or one pasted before, has the name.
template <class T>
bool NameTaken(const std::string& name, const T& self, const TTypedList<T>& target, const TTypedList<T>& pasted) {
    for (const TTypedList<T>* list : {&target, &pasted}) {
        for (const T* other : list->Items()) {
            if (other != &self && SameTextTrim(other->NAME, name)) {
                return true;
            }
        }
    }
    return false;
}

// Gives a pasted copy its copied names when they are free, else those names followed by the first
// free number from the paste counter on. apply(suffix) sets the names with the suffix ("" for
// none) and answers whether they are taken; each number tried clears at most one other object, so
// the search ends within the objects counted.
template <class Apply>
void ApplyFreeSuffix(int32_t counter, int32_t objects, Apply apply) {
    if (!apply(std::string())) {
        return;
    }
    for (int32_t suffix = counter; suffix <= counter + objects + 1; ++suffix) {
        if (!apply(std::to_string(suffix))) {
            return;
        }
    }
}

// Copied ID -> pasted ID of one kind.
template <class T>
std::map<int32_t, int32_t> IdPairs(const TTypedList<T>& copied, const TTypedList<T>& pasted) {
    std::map<int32_t, int32_t> pairs;
    for (int i = 0; i < copied.Count() && i < pasted.Count(); ++i) {
        pairs.emplace(copied.GetItem(i)->ID, pasted.GetItem(i)->ID);
    }
    return pairs;
}

// The pasted ID of a copied one; a reference to nothing copied keeps its value.
void Remap(const std::map<int32_t, int32_t>& pairs, int32_t& id) {
    if (const auto it = pairs.find(id); it != pairs.end()) {
        id = it->second;
    }
}

}  // namespace

void TSchranka::PasteInto(TProjekt& target, bool rename) {
    target_ = target.GetDispatch();
    TargetDatabaseId = target.DATABASEID;
    ++PasteCounter;
    ClearPasted();
    const int32_t n = PasteCounter;

    const int32_t objects =
        target.Relations.Count() + target.Indexes.Count() + CopiedRelations.Count() + CopiedIndexes.Count();
    for (const TRelace* copied : CopiedRelations.Items()) {
        TRelace& pasted = AppendPasted(PastedRelations, *copied, target.Relations);
        if (rename && !pasted.NAME.empty()) {
            ApplyFreeSuffix(n, objects, [&](const std::string& suffix) {
                pasted.NAME = copied->NAME + suffix;
                return NameTaken(pasted.NAME, pasted, target.Relations, PastedRelations);
            });
        }
    }
    for (const TFreetext* copied : CopiedNotes.Items()) {
        TFreetext& pasted = AppendPasted(PastedNotes, *copied, target.FreeTexts);
        pasted.POS.x += 5 * n;
        pasted.POS.y += 5 * n;
    }
    for (const TEntita* copied : CopiedEntities.Items()) {
        PasteEntity(target, *copied, rename);
    }
    const bool uniqueIndexNames = rename && target.GetIndexNameUnique();
    for (const TIndex* copied : CopiedIndexes.Items()) {
        TIndex& pasted = AppendPasted(PastedIndexes, *copied, target.Indexes);
        if (uniqueIndexNames) {
            ApplyFreeSuffix(n, objects, [&](const std::string& suffix) {
                pasted.NAME = copied->NAME + suffix;
                return NameTaken(pasted.NAME, pasted, target.Indexes, PastedIndexes);
            });
        }
    }
    for (const TIndex_item* copied : CopiedIndexItems.Items()) {
        AppendPasted(PastedIndexItems, *copied, target.IndexItems);
    }
    for (const TAlterKey* copied : CopiedAlterKeys.Items()) {
        AppendPasted(PastedAlterKeys, *copied, target.AlterKeys);
    }
    for (const TAlterKeyItem* copied : CopiedAlterKeyItems.Items()) {
        AppendPasted(PastedAlterKeyItems, *copied, target.AlterKeyItems);
    }
    for (const TAtribut* copied : CopiedAttributes.Items()) {
        PasteAttribute(target, *copied);
    }

    Relink();
    for (TAtribut* attribute : PastedAttributes.Items()) {
        if (!attribute->IsForeignKey()) {
            attribute->ROLENAME.clear();
        }
    }
}

void TSchranka::PasteEntity(TProjekt& target, const TEntita& copied, bool rename) {
    TEntita& pasted = AppendPasted(PastedEntities, copied, target.Entities);
    const int32_t n = PasteCounter;
    pasted.POSITION.x += 5 * n;
    pasted.POSITION.y += 5 * n;
    if (!rename) {
        return;
    }
    // Another entity of the target, or one pasted before, under this name or table name.
    const auto clashes = [&](const std::string& name, const std::string& tableName) {
        for (const TTypedList<TEntita>* list : {static_cast<const TTypedList<TEntita>*>(&target.Entities),
                                                static_cast<const TTypedList<TEntita>*>(&PastedEntities)}) {
            for (const TEntita* other : list->Items()) {
                if (other != &pasted &&
                    (SameTextTrim(other->NAME, name) || SameTextTrim(other->TABLENAME, tableName))) {
                    return true;
                }
            }
        }
        return false;
    };
    const int32_t limit = target.TypeSet() != nullptr ? target.TypeSet()->MAXLENGTHTABLENAME : 0;
    ApplyFreeSuffix(n, target.Entities.Count() + PastedEntities.Count(), [&](const std::string& suffix) {
        pasted.NAME = copied.NAME + suffix;
        pasted.TABLENAME = suffix.empty() ? copied.TABLENAME : WithSuffix(copied.TABLENAME, suffix, limit);
        return clashes(pasted.NAME, pasted.TABLENAME);
    });
}

void TSchranka::PasteAttribute(TProjekt& target, const TAtribut& copied) {
    TAtribut& pasted = AppendPasted(PastedAttributes, copied, target.Attributes);
    if (IsOtherModel() || target.DictTypes.FindById(pasted.DICTTYPEID) == nullptr) {
        pasted.DICTTYPEID = 0;
    } else if (pasted.DICTTYPEID != 0) {
        pasted.DATATYPEID = 0;  // the dictionary type supplies the type
    }
    if (IsOtherDatabase()) {
        ConvertAttributeType(target, pasted);
    }
}

void TSchranka::ConvertAttributeType(TProjekt& target, TAtribut& attribute) const {
    TList_typ* targetTypes = target.DataTypes();
    if (targetTypes == nullptr) {
        return;
    }
    DefinitionStore& definitions = target.Global().Definitions();
    const ttyp_sady* sourceDefinition = definitions.TypeSets.FindById(SourceDatabaseId);
    const TTyp* sourceType =
        sourceDefinition != nullptr ? sourceDefinition->DataTypes.FindById(attribute.DATATYPEID) : nullptr;
    if (sourceType == nullptr ||
        !ConvertByRule(definitions.CustomTypeSets.ConversionMaps, *targetTypes, *sourceType, attribute)) {
        // No rule, or a source type this program does not know (gallery content made with other
        // definitions): the target's default type.
        const TTyp* defaultType = targetTypes->FindById(target.GetDefaultTypeId());
        if (defaultType == nullptr) {
            return;
        }
        attribute.SetDataType(*defaultType);
    }
    const TTyp* newType = targetTypes->FindById(attribute.DATATYPEID);
    if (sourceType != nullptr && newType != nullptr) {
        ResolveValueList(attribute, *sourceType, *newType);
    }
}

bool TSchranka::ConvertByRule(const TPrevodSadyMapGlobal& maps, const TList_typ& targetTypes, const TTyp& sourceType,
                              TAtribut& attribute) const {
    const TPrevodSadyMapDataType* mapping = maps.FindMapping(SourceDatabaseId, TargetDatabaseId, sourceType.ID);
    int32_t length = attribute.LENGTH;
    int32_t scale = attribute.DECIMAL;
    if (mapping != nullptr && mapping->ApplyTo(length, scale)) {
        attribute.DATATYPEID = mapping->IDTODATATYPE;
        attribute.LENGTH = length;
        attribute.DECIMAL = scale;
        return true;
    }
    if (const TTyp* transformTarget = targetTypes.FindTransformTarget(sourceType.TRANSFORMTO)) {
        attribute.ConvertDataType(sourceType, *transformTarget);
        sourceType.ApplyTransformSize(*transformTarget, attribute.LENGTH, attribute.DECIMAL);
        return true;
    }
    return false;
}

void TSchranka::Relink() {
    const auto entities = IdPairs(CopiedEntities, PastedEntities);
    const auto relations = IdPairs(CopiedRelations, PastedRelations);
    const auto attributes = IdPairs(CopiedAttributes, PastedAttributes);
    const auto alterKeys = IdPairs(CopiedAlterKeys, PastedAlterKeys);
    const auto indexes = IdPairs(CopiedIndexes, PastedIndexes);

    // Every pasted object still holds its copied counterpart's references, so mapping them once
    // through the copied IDs is the whole relink.
    for (TAtribut* attribute : PastedAttributes.Items()) {
        Remap(entities, attribute->ENTITYID);
        Remap(entities, attribute->ENTITYFKID);
        Remap(relations, attribute->RELATIONFKID);
        Remap(attributes, attribute->ATTRFKID);
        for (ForeignKeyRef& ref : attribute->ExtraForeignKeys) {
            Remap(entities, ref.entityId);
            Remap(relations, ref.relationId);
            Remap(attributes, ref.attrId);
        }
    }
    for (TAlterKey* key : PastedAlterKeys.Items()) {
        Remap(entities, key->ENTITYID);
    }
    for (TIndex* index : PastedIndexes.Items()) {
        Remap(entities, index->ENTITYID);
    }
    for (TRelace* relation : PastedRelations.Items()) {
        Remap(entities, relation->PARENTENTITYID);
        Remap(entities, relation->CHILDENTITYID);
        if (relation->KEYTYPE == TRelace::kUniqueAttribute) {
            Remap(attributes, relation->ATTRIBUTEKEYID);
        } else if (relation->KEYTYPE == TRelace::kAlternateKey) {
            Remap(alterKeys, relation->ATTRIBUTEKEYID);
        }
    }
    for (TAlterKeyItem* item : PastedAlterKeyItems.Items()) {
        Remap(alterKeys, item->ALTERKEYID);
        Remap(attributes, item->ATTRIBUTEID);
    }
    for (TIndex_item* item : PastedIndexItems.Items()) {
        Remap(indexes, item->INDEXID);
        Remap(attributes, item->ATTRIBUTEID);
    }
}

}  // namespace zentaro
