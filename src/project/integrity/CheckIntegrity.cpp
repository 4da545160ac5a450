/*
 * Walks the model's lists one after another and looks the stored IDs up in the lists they point
 * into, writing a numbered message to the log for a lookup that finds nothing. Optional references
 * go through Dangling, which lets 0 pass as not set. Owner references are looked up directly, so
 * an owner ID of 0 is reported too unless an object has that ID. Nothing is repaired here, and one
 * object can give several lines.
 */
#include "project/integrity/CheckIntegrity.h"
#include "model/objects/TRazitko_item.h"
#include "project/projekt/TProjekt.h"

// Every ID reference of the model that names nothing, one plain line each.
namespace zentaro {

namespace {

// An ID that is set (not 0) and names no item of the list.
template <class TList>
bool Dangling(const TList* list, int32_t id) {
    // The test for 0 comes first, so an unset reference passes even without a list. A null list
    // counts as holding nothing, so a set ID is then reported.
    return id != 0 && (list == nullptr || list->FindById(id) == nullptr);
}

}  // namespace

void CheckIntegrity(TProjekt& project, IntegrityLog& verify) {
    const TList_typ* dataTypes = project.DataTypes();
    for (const TAtribut* a : project.Attributes.Items()) {
        if (project.Entities.FindById(a->ENTITYID) == nullptr) {
            verify.Writeln("Internal error 1");
        }
        if (Dangling(dataTypes, a->DATATYPEID)) {
            verify.Writeln("Internal error 2");
        }
        if (Dangling(&project.DictTypes, a->DICTTYPEID)) {
            verify.Writeln("Internal error 3");
        }
        // The three foreign-key references are tested separately, so a column that has lost its
        // attribute, entity and relationship gives messages 4, 5 and 6.
        if (Dangling(&project.Attributes, a->ATTRFKID)) {
            verify.Writeln("Internal error 4");
        }
        if (Dangling(&project.Entities, a->ENTITYFKID)) {
            verify.Writeln("Internal error 5");
        }
        if (Dangling(&project.Relations, a->RELATIONFKID)) {
            verify.Writeln("Internal error 6");
        }
    }
    for (const TRelace* r : project.Relations.Items()) {
        if (project.Entities.FindById(r->PARENTENTITYID) == nullptr) {
            verify.Writeln("Internal error 11");
        }
        if (project.Entities.FindById(r->CHILDENTITYID) == nullptr) {
            verify.Writeln("Internal error 12");
        }
    }
    for (const TIndex* index : project.Indexes.Items()) {
        if (project.Entities.FindById(index->ENTITYID) == nullptr) {
            verify.Writeln("Internal error 21");
        }
    }
    for (const TIndex_item* item : project.IndexItems.Items()) {
        if (project.Attributes.FindById(item->ATTRIBUTEID) == nullptr) {
            verify.Writeln(Format("Internal error 31 IndIt.id=%d IndIt.IdAtr=%d", item->ID, item->ATTRIBUTEID));
        }
        if (project.Indexes.FindById(item->INDEXID) == nullptr) {
            verify.Writeln("Internal error 32");
        }
    }
    for (const Tsubmod_item* item : project.SubmodelItems.Items()) {
        if (project.Submodels.FindById(item->SUBMODELID) == nullptr) {
            verify.Writeln("Internal error 42");
        }
        // Independent of the type tests below: an item can give this line and also a 44, 45 or 46.
        if (item->PlacedObject() == nullptr) {
            verify.Writeln("interni varovani 43 - nothing serious");
        }
        // The type decides which list OBJECTID is looked up in: an entity item with OBJECTID 7 is
        // sought in Entities, even if a note has the ID 7. An item of another type gets no lookup
        // in this chain.
        if (item->OBJECTTYPE == Tsubmod_item::kEntity && project.Entities.FindById(item->OBJECTID) == nullptr) {
            verify.Writeln("Internal error 44");
        } else if (item->OBJECTTYPE == Tsubmod_item::kTitleBlock &&
                   project.Stamps.FindById(item->OBJECTID) == nullptr) {
            verify.Writeln("Internal error 45");
        } else if (item->OBJECTTYPE == Tsubmod_item::kNote && project.FreeTexts.FindById(item->OBJECTID) == nullptr) {
            verify.Writeln("Internal error 46");
        }
    }
    for (const TAlterKeyItem* item : project.AlterKeyItems.Items()) {
        // The check follows the item to its key and the key to its entity. A missing key ends the
        // work on this item, because the steps below read through the key pointer.
        const TAlterKey* key = project.AlterKeys.FindById(item->ALTERKEYID);
        if (key == nullptr) {
            verify.Writeln(Format("Internal error 47, alternate key item \"%d\" isn't associated with an alternate key",
                                  item->ID));
            continue;
        }
        const TEntita* entity = project.Entities.FindById(key->ENTITYID);
        // Both messages from here on carry the number 48, so only their wording tells them apart.
        // The attribute is tested only when the entity was found, since its message prints the
        // entity's NAME.
        if (entity == nullptr) {
            verify.Writeln(Format("Internal error 48, alternate key \"%s\" id \"%d\" isn't associated with an entity",
                                  key->NAME.c_str(), key->ID));
        } else if (project.Attributes.FindById(item->ATTRIBUTEID) == nullptr) {
            verify.Writeln(
                Format("Internal error 48, alternate key item \"%d\" ak \"%s\" entity \"%s\" isn't "
                       "associated with an attribute",
                       item->ID, key->NAME.c_str(), entity->NAME.c_str()));
        }
    }
}

}  // namespace zentaro
