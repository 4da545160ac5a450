/*
 * Fills the nine lists of a small fixed data model with hand-picked IDs, so that tests of list
 * operations can compare results with known numbers. The helpers each append one object through
 * Put, which stores the given ID without drawing one from the list's counter, and then set its
 * fields. The constructor creates the lists inside its FakeModel, fills them in order and recounts
 * the highest IDs last. Entities 1 to 4 exist here just as numbers in the other objects' fields,
 * as no entity list is made.
 */
#include "SmallModel.h"

namespace zentaro::testing {

namespace {

void AddAttribute(TList_atrib& list, int32_t id, int32_t entityId, const char* name, bool pk, int32_t dictTypeId) {
    TAtribut& a = Put(list, id);
    a.ENTITYID = entityId;
    a.NAME = name;
    a.PK = pk;
    a.DICTTYPEID = dictTypeId;
}

void AddRelation(TList_relace& list, int32_t id, int32_t parent, int32_t child, uint8_t type, bool generate) {
    TRelace& r = Put(list, id);
    r.PARENTENTITYID = parent;
    r.CHILDENTITYID = child;
    r.TYPE = type;
    r.GENERATE = generate;
}

void AddTrigger(TList_Triggry& list, int32_t id, uint8_t type, int32_t entityId, const char* name, bool enabled) {
    TTrigger& t = Put(list, id);
    t.TYPE = type;
    t.ENTITYID = entityId;
    t.NAME = name;
    t.ENABLED = enabled;
}

void AddPlacement(Tlist_submod_items& list, int32_t id, int32_t submodelId, int32_t objectId, uint8_t objectType) {
    Tsubmod_item& item = Put(list, id);
    item.SUBMODELID = submodelId;
    item.OBJECTID = objectId;
    item.OBJECTTYPE = objectType;
}

// Grants the same two rights whatever the object type, so permissions differ by object and owner
// and not by what they allow.
void AddPermission(TList_UserPermiss& list, int32_t id, uint8_t objectType, int32_t objectId, uint8_t ownerType,
                   int32_t ownerId) {
    TUserPermiss& p = Put(list, id);
    p.OBJECTTYPE = objectType;
    p.OBJECTID = objectId;
    p.OWNERTYPE = ownerType;
    p.OWNERID = ownerId;
    p.SetSelect(true);
    p.SetExecute(true);
}

}  // namespace

// The references bind to lists created by model, so model has to stay declared before them:
// members are initialized in declaration order, not in the order written here.
SmallModel::SmallModel()
    : attributes(model.MakeList<TList_atrib>(ListKind::Attributes)),
      relations(model.MakeList<TList_relace>(ListKind::Relations)),
      indexes(model.MakeList<TList_index>(ListKind::Indexes)),
      indexItems(model.MakeList<TList_indexitems>(ListKind::IndexItems)),
      alterKeys(model.MakeList<TList_AlterKeys>(ListKind::AlterKeys)),
      alterKeyItems(model.MakeList<TList_AlterKeyItems>(ListKind::AlterKeyItems)),
      triggers(model.MakeList<TList_Triggry>(ListKind::Triggers)),
      submodelItems(model.MakeList<Tlist_submod_items>(ListKind::SubmodelItems)),
      permissions(model.MakeList<TList_UserPermiss>(ListKind::UserPermiss)) {
    // Relationships 13 and 14 join the same pair of entities, 1 and 3. One stands out by its TYPE
    // and the other by GENERATE being false, so each condition of a filter can fail alone.
    AddRelation(relations, 11, 1, 2, TRelace::kNonIdentifying, true);
    AddRelation(relations, 12, 2, 3, TRelace::kIdentifying, true);
    AddRelation(relations, 13, 1, 3, TRelace::kInformative, true);
    AddRelation(relations, 14, 1, 3, TRelace::kNonIdentifying, false);

    AddAttribute(attributes, 21, 1, "CustomerId", true, 0);
    AddAttribute(attributes, 22, 1, "Name", false, 5);
    AddAttribute(attributes, 23, 2, "OrderId", true, 0);
    AddAttribute(attributes, 24, 2, "CustomerId", false, 5);
    // GetItem takes a position, not an ID: attributes 21 to 24 sit at 0 to 3, so 3 is attribute
    // 24. Inserting an attribute earlier would shift this and the later positions. The arguments
    // are the parent's attribute, the relationship and the parent entity.
    attributes.GetItem(3)->SetForeignKey(21, 11, 1);
    AddAttribute(attributes, 25, 3, "OrderId", true, 0);
    attributes.GetItem(4)->SetForeignKey(23, 12, 2);
    // Migrated through both relationships: relationship 11 only as a further reference.
    AddAttribute(attributes, 26, 3, "CustomerId", true, 5);
    // Makes a chain over two levels: 26 comes from 24 through relationship 12, and 24 itself comes
    // from 21 through relationship 11.
    attributes.GetItem(5)->SetForeignKey(24, 12, 2);
    attributes.GetItem(5)->AddExtraForeignKey(21, 11, 1);
    AddAttribute(attributes, 27, 2, "Note", false, 6);
    AddAttribute(attributes, 28, 4, "Loose", false, 0);  // entity 4 has no key

    for (auto [id, entityId] : {std::pair{31, 1}, {32, 2}, {33, 1}}) {
        Put(indexes, id).ENTITYID = entityId;
    }
    // Attribute 21 is used by two indexes of entity 1 (31 and 33), while index 32 has two items,
    // so both directions of the link have a case with more than one hit.
    for (auto [id, indexId, attributeId] : {std::tuple{41, 31, 21}, {42, 32, 23}, {43, 32, 24}, {44, 33, 21}}) {
        TIndex_item& item = Put(indexItems, id);
        item.INDEXID = indexId;
        item.ATTRIBUTEID = attributeId;
    }
    for (auto [id, entityId] : {std::pair{51, 2}, {52, 2}, {53, 1}}) {
        Put(alterKeys, id).ENTITYID = entityId;
    }
    // Attribute 24 belongs to both keys of entity 2: as the second item of 51 and as the sole item
    // of 52.
    for (auto [id, keyId, attributeId] : {std::tuple{61, 51, 23}, {62, 51, 24}, {63, 52, 24}, {64, 53, 22}}) {
        TAlterKeyItem& item = Put(alterKeyItems, id);
        item.ALTERKEYID = keyId;
        item.ATTRIBUTEID = attributeId;
    }

    AddTrigger(triggers, 71, TTrigger::kTrigger, 1, "trg_a", true);
    AddTrigger(triggers, 72, TTrigger::kTrigger, 1, "trg_b", false);
    // The name calc occurs three times: 73 and 75 are procedures differing just in case, and 76 is
    // a trigger. A lookup has to respect both case rules and TYPE to pick the right one.
    AddTrigger(triggers, 73, TTrigger::kProcedure, 0, "calc", true);
    AddTrigger(triggers, 74, TTrigger::kView, 0, "v_open", false);
    AddTrigger(triggers, 75, TTrigger::kProcedure, 0, "Calc", true);
    AddTrigger(triggers, 76, TTrigger::kTrigger, 2, "calc", true);

    // Entity 1 in submodels 1 and 2, entity 2 in submodel 2, relationship 1 (the same ID as
    // entity 1) in submodel 1.
    AddPlacement(submodelItems, 81, 1, 1, Tsubmod_item::kEntity);
    AddPlacement(submodelItems, 82, 2, 1, Tsubmod_item::kEntity);
    AddPlacement(submodelItems, 83, 1, 1, Tsubmod_item::kRelation);
    AddPlacement(submodelItems, 84, 2, 2, Tsubmod_item::kEntity);

    // Role 1 and user 1 on entity 1; role 1 on procedure 3; user 2 on procedure 1 (the same ID
    // as entity 1).
    AddPermission(permissions, 91, TUserPermiss::kObjectEntity, 1, TUserPermiss::kOwnerRole, 1);
    AddPermission(permissions, 92, TUserPermiss::kObjectEntity, 1, TUserPermiss::kOwnerUser, 1);
    AddPermission(permissions, 93, TUserPermiss::kObjectProcedure, 3, TUserPermiss::kOwnerRole, 1);
    AddPermission(permissions, 94, TUserPermiss::kObjectProcedure, 1, TUserPermiss::kOwnerUser, 2);

    // Has to follow the filling, since Put leaves the counters alone. After it the attributes, for
    // example, continue at 29. The base class pointer lets one loop serve lists of different
    // types.
    for (TListCleared* list :
         std::initializer_list<TListCleared*>{&attributes, &relations, &indexes, &indexItems, &alterKeys,
                                              &alterKeyItems, &triggers, &submodelItems, &permissions}) {
        list->RecalcMaxId();
    }
}

}  // namespace zentaro::testing
