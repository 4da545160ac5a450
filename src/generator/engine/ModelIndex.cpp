/*
 * Builds look-ups over the model's lists in one go: some find an object by its ID, others group
 * objects under the ID of their owner. The constructor reads the lists once, so what it builds
 * reflects the model at that moment.
 */
#include "generator/engine/ModelIndex.h"

#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TTrigger.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

ModelIndex::ModelIndex(const TProjekt& model) {
    entityById_.Build(model.Entities.Items());
    // Filled while the attributes are grouped by entity and then used to build the look-up by ID,
    // so the grouping must come first.
    std::vector<uint32_t> attributePlaces;
    attributes_.Build(
        model.Attributes.Items(), [](const TAtribut& a) { return a.ENTITYID; }, &attributePlaces);
    attributeById_.Build(model.Attributes.Items(), attributePlaces, attributes_.Handles());
    indexes_.Build(model.Indexes.Items(), [](const TIndex& i) { return i.ENTITYID; });
    indexItems_.Build(model.IndexItems.Items(), [](const TIndex_item& i) { return i.INDEXID; });
    alterKeys_.Build(model.AlterKeys.Items(), [](const TAlterKey& k) { return k.ENTITYID; });
    alterKeyItems_.Build(model.AlterKeyItems.Items(), [](const TAlterKeyItem& i) { return i.ALTERKEYID; });
    // Each relation is indexed twice, by its parent and by its child entity. One that joins an
    // entity to itself is found under the same ID in both.
    asParent_.Build(model.Relations.Items(), [](const TRelace& r) { return r.PARENTENTITYID; });
    asChild_.Build(model.Relations.Items(), [](const TRelace& r) { return r.CHILDENTITYID; });
    triggers_.Build(model.Triggers.Items(), [](const TTrigger& t) { return t.ENTITYID; });
    dictTypeById_.Build(model.DictTypes.Items());
}

}  // namespace zentaro
