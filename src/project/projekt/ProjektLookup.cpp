/*
 * Resolves variables, templates and user editors through layers: what the model holds, the user's
 * customisation and the built-in definition of its database. The single lookups stop at the first
 * layer that answers, while the editor enumeration joins the layers into one numbered sequence. A
 * model may have no customisation or no definition, so both pointers are tested before use.
 * UpdateUserVariables is the one method here that writes: it loads stored variables and then adds
 * the editors' defaults.
 */
#include <array>

#include "model/lists/ListScan.h"
#include "project/definitions/DefinitionStore.h"
#include "project/projekt/TProjekt.h"

// The lookups through the model and its database definitions. Each has its own order of lists,
// and the orders differ on purpose: templates and capability flags let the user's customisation
// win over the built-in definition, user-editor enumeration lists the built-in editors before
// the customisation's.
namespace zentaro {

// The first layer that knows the name decides, even with false: a customisation's false hides a
// built-in true. An empty result means that no layer has the variable, which the caller can tell
// from a stored false.
std::optional<bool> TProjekt::FindBoolVariable(std::string_view name) {
    bool value = false;
    if (VARIABLES.TryGetBoolean(name, value)) {
        return value;
    }
    bool found = false;
    if (TCustom_Typ_Sady* custom = CustomTypeSet()) {
        value = custom->TryGetBoolVariable(name, found);
        if (found) {
            return value;
        }
    }
    if (ttyp_sady* definition = TypeSet()) {
        value = definition->TryGetBoolVariable(name, found);
        if (found) {
            return value;
        }
    }
    return std::nullopt;
}

// On entry level says where to look: 6 admits every level, another value only the level equal to
// it. On success it is overwritten with the level of the match; on failure it keeps what the
// caller passed, so a variable reused for a second search must be set again.
TTemplate* TProjekt::FindTemplate(std::string_view name, int32_t ownerEntityId, int& level) const {
    const int asked = level;
    auto selects = [asked](int candidate) { return asked == 6 || asked == candidate; };
    auto modelTemplate = [&](uint8_t templateLevel) {
        return FirstWhere(&ModelTemplates, [&](const TTemplate& t) {
            // Disabled templates are passed over, and an entity template counts only for the
            // entity it belongs to, whereas a model template is taken whatever its IDPARENT.
            return t.ENABLED && t.LEVEL == templateLevel &&
                   (templateLevel != TTemplate::kEntity || t.IDPARENT == ownerEntityId) && SameTextTrim(t.NAME, name);
        });
    };
    const DefinitionStore& definitions = global_.Definitions();
    const TCustom_Typ_Sady* custom = CustomTypeSet();
    const ttyp_sady* definition = TypeSet();

    TTemplate* found = nullptr;
    int foundLevel = -1;
    // The order of the calls below is the priority: once one has found a template, the later ones
    // do nothing. Moving a call changes which of two templates with the same name wins.
    auto tryLevel = [&](int candidate, auto&& find) {
        if (found == nullptr && selects(candidate)) {
            found = find();
            foundLevel = candidate;
        }
    };
    // Without an owner the entity level is not searched, even when it is the one asked for.
    if (ownerEntityId > 0) {
        tryLevel(TTemplate::kEntity, [&] { return modelTemplate(TTemplate::kEntity); });
    }
    tryLevel(TTemplate::kModel, [&] { return modelTemplate(TTemplate::kModel); });
    tryLevel(TTemplate::kUserDatabase,
             [&] { return custom != nullptr ? custom->Templates.FindEnabledByName(name) : nullptr; });
    tryLevel(TTemplate::kDatabase,
             [&] { return definition != nullptr ? definition->Templates.FindEnabledByName(name) : nullptr; });
    tryLevel(TTemplate::kUserSystem,
             [&] { return definitions.CustomTypeSets.SystemTemplates.FindEnabledByName(name); });
    tryLevel(TTemplate::kSystem, [&] { return definitions.TypeSets.SystemTemplates.FindEnabledByName(name); });
    if (found != nullptr) {
        level = foundLevel;
    }
    return found;
}

// Makes two full passes over the lists, first for the asked language and then for kAnyUiLanguage.
// A match in the asked language from the last list therefore beats a language-neutral one in the
// model.
TTemplate* TProjekt::FindTemplateByLanguage(std::string_view name, std::string_view language, int32_t ownerId,
                                            const TemplateCategories& categories) const {
    const DefinitionStore& definitions = global_.Definitions();
    const TCustom_Typ_Sady* custom = CustomTypeSet();
    const ttyp_sady* definition = TypeSet();
    auto search = [&](std::string_view code) -> TTemplate* {
        if (ownerId > 0) {
            if (TTemplate* t = ModelTemplates.FindTemplate(name, code, ownerId, categories)) {
                return t;
            }
        }
        // Unlike in FindTemplate, the user's system templates come before the database
        // definition's. A null entry stands for a layer the model does not have.
        const std::array<const TTemplateList*, 5> lists = {
            &ModelTemplates, custom != nullptr ? &custom->Templates : nullptr,
            &definitions.CustomTypeSets.SystemTemplates, definition != nullptr ? &definition->Templates : nullptr,
            &definitions.TypeSets.SystemTemplates};
        for (const TTemplateList* list : lists) {
            if (TTemplate* t = list != nullptr ? list->FindTemplate(name, code, 0, categories) : nullptr) {
                return t;
            }
        }
        return nullptr;
    };
    if (TTemplate* t = search(language)) {
        return t;
    }
    return search(TTemplate::kAnyUiLanguage);
}

namespace {

// The model's editors, then the built-in definition's, then the customisation's.
std::array<const TList_UserEdit*, 3> EnumeratedEditors(const TProjekt& model) {
    const ttyp_sady* definition = model.TypeSet();
    const TCustom_Typ_Sady* custom = model.CustomTypeSet();
    return {&model.UserEditors, definition != nullptr ? &definition->UserEdits : nullptr,
            custom != nullptr ? &custom->UserEdits : nullptr};
}

}  // namespace

// With the same mask and unchanged lists, the valid indexes for GetUserEdit run from 0 to this
// count less one.
int32_t TProjekt::CountUserEdits(uint16_t levelMask) const {
    int32_t count = 0;
    for (const TList_UserEdit* list : EnumeratedEditors(*this)) {
        count += list != nullptr ? list->CountEnabled(levelMask) : 0;
    }
    return count;
}

TUserEdit* TProjekt::GetUserEdit(int32_t index, uint16_t levelMask) const {
    if (index < 0) {
        return nullptr;
    }
    for (const TList_UserEdit* list : EnumeratedEditors(*this)) {
        if (list == nullptr) {
            continue;
        }
        // Turns the overall index into one within a list. With 2, 0 and 3 enabled editors, index 3
        // becomes 1 after the first list, stays 1 after the empty one and picks the second enabled
        // editor of the third.
        const int32_t count = list->CountEnabled(levelMask);
        if (index < count) {
            return list->EnabledAt(index, levelMask);
        }
        index -= count;
    }
    // The index lies past the last enabled editor of all the lists.
    return nullptr;
}

void TProjekt::UpdateUserVariables() {
    // The stored lines first, for every object: the variables they hold win over the defaults.
    for (int k = 0; k <= static_cast<int>(ListKind::ToDoItems); ++k) {
        List(static_cast<ListKind>(k))->LoadUserVariables();
    }
    VARIABLES.ParseLines();

    // Each object in the list gets the editor's field under the editor's name, in its own
    // variables.
    auto giveTo = [](TListCleared& objects, const TUserEdit& editor) {
        for (TBase* object : objects) {
            AddUserFieldDefault(object->UserVariables(), editor.NAME, editor.FieldDefault());
        }
    };
    auto apply = [&](const TList_UserEdit& editors) {
        for (const TUserEdit* editor : editors.Items()) {
            switch (static_cast<UserEditLevel>(editor->LEVEL)) {
                case UserEditLevel::Model:
                case UserEditLevel::Generator:
                    // Both levels share the model's own variables, so a model editor and a
                    // generator editor of the same name mean the same variable.
                    AddUserFieldDefault(VARIABLES, editor->NAME, editor->FieldDefault());
                    break;
                case UserEditLevel::Entity:
                    giveTo(Entities, *editor);
                    break;
                case UserEditLevel::Attribute:
                    giveTo(Attributes, *editor);
                    break;
                case UserEditLevel::Index:
                    giveTo(Indexes, *editor);
                    break;
                case UserEditLevel::Relationship:
                    giveTo(Relations, *editor);
                    break;
                case UserEditLevel::Dictionary:
                    giveTo(DictTypes, *editor);
                    break;
                case UserEditLevel::AlterKey:
                    giveTo(AlterKeys, *editor);
                    break;
                case UserEditLevel::ToDoItem:
                    giveTo(ToDoItems, *editor);
                    break;
                default:
                    break;
            }
        }
    };
    // The model's editors go first, then the customisation's and the built-in ones, which is not
    // the order of EnumeratedEditors. All of them come after the stored lines have been read.
    apply(UserEditors);
    if (const TCustom_Typ_Sady* custom = CustomTypeSet()) {
        apply(custom->UserEdits);
    }
    if (const ttyp_sady* definition = TypeSet()) {
        apply(definition->UserEdits);
    }
}

}  // namespace zentaro
