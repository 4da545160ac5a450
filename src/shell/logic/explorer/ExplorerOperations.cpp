#include "shell/logic/explorer/ExplorerOperations.h"

#include "project/editing/DictTypeEditing.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

bool Confirmed(UiPrompt& prompt, const char* pattern, const std::string& name) {
    return prompt.Ask(Format(pattern, name.c_str()), PromptIcon::Warning, PromptButtons::YesNoCancel) ==
           PromptAnswer::Yes;
}

}  // namespace

bool DeleteExplorerObject(TProjekt& model, ExplorerGrid grid, TBase& object, UiPrompt& prompt) {
    const int32_t id = object.ID;
    switch (grid) {
        case ExplorerGrid::Entities:
            if (!Confirmed(prompt, "Are you sure you want to delete entity %s ?", object.NAME)) {
                return false;
            }
            DeleteEntity(model, id);
            return true;
        case ExplorerGrid::Attributes: {
            auto& attribute = static_cast<TAtribut&>(object);
            if (attribute.IsForeignKey()) {
                prompt.Ask("Unable to delete foreign key.", PromptIcon::Error, PromptButtons::Cancel);
                return false;
            }
            if (!Confirmed(prompt, "Are you sure you want to delete attribute %s ?", object.NAME)) {
                return false;
            }
            DeleteAttribute(model, attribute);
            model.SetModified(true);
            return true;
        }
        case ExplorerGrid::Relations:
            if (!Confirmed(prompt, "Are you sure you want to delete relationship %s ?", object.NAME)) {
                return false;
            }
            DeleteRelation(model, id);
            return true;
        case ExplorerGrid::Dictionary:
            if (!Confirmed(prompt, "Are you sure you want to delete user-definded data type %s ?", object.NAME)) {
                return false;
            }
            // Marks the model modified when it deletes.
            return DeleteDictType(model, static_cast<TDict_item&>(object));
        case ExplorerGrid::Indexes:
            if (!Confirmed(prompt, "Are you sure you want to delete index %s ?", object.NAME)) {
                return false;
            }
            model.IndexItems.DeleteIndexItems(id);
            model.Indexes.DeleteById(id);
            model.SetModified(true);
            return true;
        case ExplorerGrid::AlterKeys: {
            if (!Confirmed(prompt, "Are you sure you want to delete alternate key %s ?", object.NAME)) {
                return false;
            }
            const int32_t entityId = static_cast<TAlterKey&>(object).ENTITYID;
            DetachRelationsFromAlterKey(model, id);
            model.AlterKeyItems.DeleteKeyItems(id);
            model.AlterKeys.DeleteById(id);
            // The children's columns migrated from the key go, the primary key's come.
            CheckAttributes(model, entityId, true, true);
            model.SetModified(true);
            return true;
        }
    }
    return false;
}

ExplorerEdit BeginObjectEdit(const TBase& object) {
    using Kind = ExplorerEdit::Kind;
    if (const auto* entity = dynamic_cast<const TEntita*>(&object)) {
        return {Kind::Entity, entity->ID, 0};
    }
    if (const auto* attribute = dynamic_cast<const TAtribut*>(&object)) {
        return {Kind::Attribute, attribute->ENTITYID, 0};
    }
    if (const auto* relation = dynamic_cast<const TRelace*>(&object)) {
        return {Kind::Relation, relation->PARENTENTITYID, relation->CHILDENTITYID};
    }
    if (dynamic_cast<const TDict_item*>(&object) != nullptr) {
        return {Kind::DictType, 0, 0};
    }
    return {};
}

bool EndObjectEdit(TProjekt& model, const ExplorerEdit& edit, bool changed) {
    using Kind = ExplorerEdit::Kind;
    if (edit.kind == Kind::None) {
        return false;
    }
    if (!changed) {
        return true;
    }
    switch (edit.kind) {
        case Kind::None:
            return false;
        case Kind::Entity:
        case Kind::Attribute:
            CheckAttributes(model, edit.entityId, true, false);
            RemoveOrphanAttributes(model);
            break;
        case Kind::Relation:
            CheckAttributes(model, edit.entityId, true, true);
            CheckAttributes(model, edit.childEntityId, true, true);
            RemoveOrphanAttributes(model);
            break;
        case Kind::DictType:
            break;
    }
    if (edit.kind != Kind::Entity) {
        model.SetModified(true);
    }
    return true;
}

}  // namespace zentaro
