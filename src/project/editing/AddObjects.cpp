#include <algorithm>

#include "project/editing/MigrationReport.h"
#include "project/projekt/TProjekt.h"

// Adding model objects: each is named and placed as the model's rules say.
namespace zentaro {

namespace {

uint8_t ActionCode(int32_t setting) {
    return static_cast<uint8_t>(std::clamp(setting, 0, 255));
}

}  // namespace

TEntita* TProjekt::AddEntity() {
    TEntita* entity = Entities.AddNew();
    entity->TABLENAME = MakeTableName(entity->NAME);
    entity->PKCONSTRAINT = RULEPKCONSTRAINTNAME;
    entity->STORAGE = TitleBlock.STORAGE;
    if (IDSUBMOD != 0) {
        AddSubmodelItem(*entity);
    }
    SetModified(true);
    return entity;
}

TRelace* TProjekt::AddRelation(int32_t parentEntityId, int32_t childEntityId, uint8_t type) {
    MigrationReport report(*this);
    TRelace* relation = Relations.AddRelation(parentEntityId, childEntityId);
    relation->TYPE = type;
    relation->PARENTUPDATEINTEGRITY = ActionCode(global_.IntegParentUpdate());
    relation->PARENTDELETEINTEGRITY = ActionCode(global_.IntegParentDelete());
    relation->CHILDUPDATEINTEGRITY = ActionCode(global_.IntegChildUpdate());
    relation->CHILDINSERTINTEGRITY = ActionCode(global_.IntegChildInsert());
    relation->NAME = MakeRelationName(*relation, RULERELNAME);
    relation->FKCONSTRAINT = DEFAULTPHRELNAME;
    relation->GetVariablesWithDefaults();
    for (const TSubmodel* submodel : Submodels.Items()) {
        const int32_t id = submodel->ID;
        if (id == 0 || SubmodelItems.FindSubmodelItem(parentEntityId, Tsubmod_item::kEntity, id) == nullptr ||
            SubmodelItems.FindSubmodelItem(childEntityId, Tsubmod_item::kEntity, id) == nullptr) {
            continue;
        }
        std::unique_ptr<Tsubmod_item> item = SubmodelItems.NewTypedItem();
        item->SUBMODELID = id;
        item->OBJECTID = relation->ID;
        item->OBJECTTYPE = Tsubmod_item::kRelation;
        item->COLOR = 0;
        item->SetPlacedObject(relation);
        SubmodelItems.Add(item.release());
    }
    CheckAttributes(parentEntityId, true, true);
    SetModified(true);
    return relation;
}

TTemplate* TProjekt::AddTemplate() {
    TTemplate* added = ModelTemplates.AddNew();
    SetModified(true);
    return added;
}

TRazitko_item* TProjekt::AddTitleBlockItem() {
    TRazitko_item* item = Stamps.AddNew();
    AddSubmodelItem(*item);
    SetModified(true);
    return item;
}

TFreetext* TProjekt::AddFreetext() {
    TFreetext* note = FreeTexts.AddNew();
    AddSubmodelItem(*note);
    SetModified(true);
    return note;
}

}  // namespace zentaro
