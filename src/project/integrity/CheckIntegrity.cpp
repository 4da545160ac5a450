#include "model/objects/TRazitko_item.h"
#include "project/projekt/TProjekt.h"
#include "project/verify/TVerify.h"

// Every ID reference of the model that names nothing, one plain line each.
namespace zentaro {

namespace {

// An ID that is set (not 0) and names no item of the list.
template <class TList>
bool Dangling(const TList* list, int32_t id) {
    return id != 0 && (list == nullptr || list->FindById(id) == nullptr);
}

}  // namespace

void TProjekt::CheckIntegrity(TVerify& verify) {
    const TList_typ* dataTypes = DataTypes();
    for (const TAtribut* a : Attributes.Items()) {
        if (Entities.FindById(a->ENTITYID) == nullptr) {
            verify.Writeln("Internal error 1");
        }
        if (Dangling(dataTypes, a->DATATYPEID)) {
            verify.Writeln("Internal error 2");
        }
        if (Dangling(&DictTypes, a->DICTTYPEID)) {
            verify.Writeln("Internal error 3");
        }
        if (Dangling(&Attributes, a->ATTRFKID)) {
            verify.Writeln("Internal error 4");
        }
        if (Dangling(&Entities, a->ENTITYFKID)) {
            verify.Writeln("Internal error 5");
        }
        if (Dangling(&Relations, a->RELATIONFKID)) {
            verify.Writeln("Internal error 6");
        }
    }
    for (const TRelace* r : Relations.Items()) {
        if (Entities.FindById(r->PARENTENTITYID) == nullptr) {
            verify.Writeln("Internal error 11");
        }
        if (Entities.FindById(r->CHILDENTITYID) == nullptr) {
            verify.Writeln("Internal error 12");
        }
    }
    for (const TIndex* index : Indexes.Items()) {
        if (Entities.FindById(index->ENTITYID) == nullptr) {
            verify.Writeln("Internal error 21");
        }
    }
    for (const TIndex_item* item : IndexItems.Items()) {
        if (Attributes.FindById(item->ATTRIBUTEID) == nullptr) {
            verify.Writeln(Format("Internal error 31 IndIt.id=%d IndIt.IdAtr=%d", item->ID, item->ATTRIBUTEID));
        }
        if (Indexes.FindById(item->INDEXID) == nullptr) {
            verify.Writeln("Internal error 32");
        }
    }
    for (const Tsubmod_item* item : SubmodelItems.Items()) {
        if (Submodels.FindById(item->SUBMODELID) == nullptr) {
            verify.Writeln("Internal error 42");
        }
        if (item->PlacedObject() == nullptr) {
            verify.Writeln("interni varovani 43 - nothing serious");
        }
        if (item->OBJECTTYPE == Tsubmod_item::kEntity && Entities.FindById(item->OBJECTID) == nullptr) {
            verify.Writeln("Internal error 44");
        } else if (item->OBJECTTYPE == Tsubmod_item::kTitleBlock && Stamps.FindById(item->OBJECTID) == nullptr) {
            verify.Writeln("Internal error 45");
        } else if (item->OBJECTTYPE == Tsubmod_item::kNote && FreeTexts.FindById(item->OBJECTID) == nullptr) {
            verify.Writeln("Internal error 46");
        }
    }
    for (const TAlterKeyItem* item : AlterKeyItems.Items()) {
        const TAlterKey* key = AlterKeys.FindById(item->ALTERKEYID);
        if (key == nullptr) {
            verify.Writeln(Format("Internal error 47, alternate key item \"%d\" isn't associated with an alternate key",
                                  item->ID));
            continue;
        }
        const TEntita* entity = Entities.FindById(key->ENTITYID);
        if (entity == nullptr) {
            verify.Writeln(Format("Internal error 48, alternate key \"%s\" id \"%d\" isn't associated with an entity",
                                  key->NAME.c_str(), key->ID));
        } else if (Attributes.FindById(item->ATTRIBUTEID) == nullptr) {
            verify.Writeln(
                Format("Internal error 48, alternate key item \"%d\" ak \"%s\" entity \"%s\" isn't "
                       "associated with an attribute",
                       item->ID, key->NAME.c_str(), entity->NAME.c_str()));
        }
    }
}

}  // namespace zentaro
