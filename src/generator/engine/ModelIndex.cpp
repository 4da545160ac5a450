#include "generator/engine/ModelIndex.h"

#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TTrigger.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

ModelIndex::ModelIndex(const TProjekt& model) {
    for (const TEntita* entity : model.Entities.Items()) {
        entityById_.Add(*entity);
    }
    for (const TAtribut* attribute : model.Attributes.Items()) {
        attributes_.Add(attribute->ENTITYID, *attribute);
        attributeById_.Add(*attribute);
    }
    for (const TIndex* index : model.Indexes.Items()) {
        indexes_.Add(index->ENTITYID, *index);
    }
    for (const TIndex_item* item : model.IndexItems.Items()) {
        indexItems_.Add(item->INDEXID, *item);
    }
    for (const TAlterKey* key : model.AlterKeys.Items()) {
        alterKeys_.Add(key->ENTITYID, *key);
    }
    for (const TAlterKeyItem* item : model.AlterKeyItems.Items()) {
        alterKeyItems_.Add(item->ALTERKEYID, *item);
    }
    for (const TRelace* relation : model.Relations.Items()) {
        asParent_.Add(relation->PARENTENTITYID, *relation);
        asChild_.Add(relation->CHILDENTITYID, *relation);
    }
    for (const TTrigger* trigger : model.Triggers.Items()) {
        triggers_.Add(trigger->ENTITYID, *trigger);
    }
    for (const TDict_item* dictType : model.DictTypes.Items()) {
        dictTypeById_.Add(*dictType);
    }
}

}  // namespace zentaro
