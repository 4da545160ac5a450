#include "project/editing/AttributeRemoval.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

template <class T>
void RemoveWhere(TNewList<T>& list, const std::unordered_set<const T*>& gone) {
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (gone.contains(list.GetItem(i))) {
            list.Delete(i);
        }
    }
}

void DeleteItemsOf(TProjekt& model, int32_t attributeId) {
    model.IndexItems.DeleteAttributeItems(attributeId);
    model.AlterKeyItems.DeleteAttributeItems(attributeId);
}

}  // namespace

void ForgetAttributes(TProjekt& model, const std::unordered_set<const TAtribut*>& gone) {
    if (gone.empty()) {
        return;
    }
    for (TEntita* entity : model.Entities.Items()) {
        RemoveWhere(entity->OwnAttributes, gone);
        RemoveWhere(entity->ForeignKeyAttributes, gone);
    }
}

void ForgetRelation(TProjekt& model, const TRelace& relation) {
    const std::unordered_set<const TRelace*> gone{&relation};
    for (TEntita* entity : model.Entities.Items()) {
        RemoveWhere(entity->ParentRelations, gone);
        RemoveWhere(entity->ChildRelations, gone);
    }
}

std::vector<TAtribut*> AttributeSnapshot(const TProjekt& model) {
    std::vector<TAtribut*> attributes;
    attributes.reserve(model.Attributes.Count());
    for (TAtribut* attribute : model.Attributes.Items()) {
        attributes.push_back(attribute);
    }
    return attributes;
}

void DiscardAttribute(TProjekt& model, int index) {
    TAtribut* attribute = model.Attributes.GetItem(index);
    DeleteItemsOf(model, attribute->ID);
    ForgetAttributes(model, {attribute});
    model.Attributes.DeleteAndFree(index);
}

AttributeRemover::AttributeRemover(TProjekt& model) : model_(model) {}

AttributeRemover::~AttributeRemover() = default;

void AttributeRemover::Remove(TAtribut& attribute) {
    std::vector<TAtribut*> pending{&attribute};
    while (!pending.empty()) {
        TAtribut* next = pending.back();
        pending.pop_back();
        if (IsRemoved(next)) {
            continue;
        }
        const int32_t id = next->ID;
        TakeOut(*next);
        // With a damaged file two attributes may share the ID; the references then stay with
        // the one that is left.
        if (id != 0 && model_.Attributes.FindById(id) == nullptr) {
            DropReferencesTo(id, pending);
        }
    }
}

void AttributeRemover::TakeOut(TAtribut& attribute) {
    removed_.insert(&attribute);
    DeleteItemsOf(model_, attribute.ID);
    ForgetAttributes(model_, {&attribute});
    const int index = model_.Attributes.IndexOf(&attribute);
    if (index >= 0) {
        model_.Attributes.Delete(index);
        graveyard_.emplace_back(&attribute);
    }
}

void AttributeRemover::DropReferencesTo(int32_t attributeId, std::vector<TAtribut*>& orphans) {
    for (TAtribut* attribute : model_.Attributes.Items()) {
        if (!attribute->IsForeignKey() || !attribute->ReferencesAttribute(attributeId)) {
            continue;
        }
        std::vector<ForeignKeyRef> refs = attribute->ExtraForeignKeys;
        refs.push_back(attribute->PrimaryForeignKey());
        for (const ForeignKeyRef& ref : refs) {
            if (ref.attrId == attributeId) {
                attribute->RemoveForeignKey(ref.attrId, ref.relationId, ref.entityId);
            }
        }
        if (attribute->IsForeignKey()) {
            continue;
        }
        attribute->ROLENAME.clear();
        if (attribute->Migrated) {
            orphans.push_back(attribute);
        } else {
            attribute->ClearKeys();
        }
    }
}

}  // namespace zentaro
