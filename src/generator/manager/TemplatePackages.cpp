#include "generator/manager/TemplatePackages.h"

#include <vector>

#include "generator/manager/UserEditorCopies.h"
#include "project/definitions/DefinitionStore.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// The template lists of the program and the model's database; nullptr left out.
std::vector<TTemplateList*> ModelDatabaseTemplateLists(DefinitionStore& definitions, TProjekt& model) {
    std::vector<TTemplateList*> lists{&definitions.TypeSets.SystemTemplates,
                                      &definitions.CustomTypeSets.SystemTemplates};
    if (ttyp_sady* definition = model.TypeSet()) {
        lists.push_back(&definition->Templates);
    }
    if (TCustom_Typ_Sady* custom = model.CustomTypeSet()) {
        lists.push_back(&custom->Templates);
    }
    return lists;
}

std::vector<TTyp_sady_predek*> Definitions(const tlist_sady_predek& list) {
    std::vector<TTyp_sady_predek*> found;
    for (int i = 0; i < list.Count(); ++i) {
        found.push_back(static_cast<TTyp_sady_predek*>(list.TListCleared::GetItem(i)));
    }
    return found;
}

template <class List>
void DeleteMembers(List& list, const Guid& package) {
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (list.GetItem(i)->PACKAGEGUID == package) {
            list.DeleteAndFree(i);
        }
    }
}

template <class List>
void EnableMembers(const List& list, const Guid& package, bool enabled) {
    for (int i = 0; i < list.Count(); ++i) {
        if (list.GetItem(i)->PACKAGEGUID == package) {
            list.GetItem(i)->ENABLED = enabled;
        }
    }
}

void DeletePackage(TList_Packages& list, const Guid& package) {
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (list.GetItem(i)->GUID == package) {
            list.DeleteAndFree(i);
        }
    }
}

}  // namespace

void SetPackageEnabled(DefinitionStore& definitions, TProjekt& model, UserEditorCopies& editors, TPackage& package,
                       bool enabled) {
    package.ENABLED = enabled;
    const Guid guid = package.GUID;
    for (TTemplateList* list : ModelDatabaseTemplateLists(definitions, model)) {
        EnableMembers(*list, guid, enabled);
    }
    for (TUserEdit* copy : editors.OfPackage(guid)) {
        copy->ENABLED = enabled;
        copy->MarkModified();
    }
    for (TTyp_sady_predek* custom : Definitions(definitions.CustomTypeSets)) {
        EnableMembers(custom->Templates, guid, enabled);
        EnableMembers(custom->UserEdits, guid, enabled);
    }
}

void RemovePackage(DefinitionStore& definitions, TProjekt& model, UserEditorCopies& editors, const Guid& package) {
    for (TTemplateList* list : ModelDatabaseTemplateLists(definitions, model)) {
        DeleteMembers(*list, package);
    }
    DeleteMembers(model.ModelTemplates, package);
    for (const tlist_sady_predek* list :
         std::initializer_list<const tlist_sady_predek*>{&definitions.TypeSets, &definitions.CustomTypeSets}) {
        for (TTyp_sady_predek* definition : Definitions(*list)) {
            DeleteMembers(definition->Templates, package);
            // The editors of the model's database go with the copies.
            if (definition->ID != model.DATABASEID) {
                DeleteMembers(definition->UserEdits, package);
            }
        }
    }
    for (TUserEdit* copy : editors.OfPackage(package)) {
        copy->MarkRemoved();
    }
    DeletePackage(definitions.CustomTypeSets.Packages, package);
    DeletePackage(definitions.TypeSets.Packages, package);
}

void RemoveAllPackages(DefinitionStore& definitions, TProjekt& model, UserEditorCopies& editors,
                       TList_Packages& packages) {
    for (int i = packages.Count() - 1; i >= 0; --i) {
        if (i < packages.Count()) {
            const Guid guid = packages.GetItem(i)->GUID;
            RemovePackage(definitions, model, editors, guid);
        }
    }
}

void DetachForeignPackages(DefinitionStore& definitions, TProjekt& model, UserEditorCopies& editors) {
    const TList_Packages& own = definitions.CustomTypeSets.Packages;
    const auto foreign = [&own](const Guid& guid) { return !guid.IsNull() && own.FindByGuid(guid) == nullptr; };
    std::vector<TTemplateList*> lists{&definitions.CustomTypeSets.SystemTemplates, &model.ModelTemplates};
    if (ttyp_sady* definition = model.TypeSet()) {
        lists.push_back(&definition->Templates);
    }
    for (TTemplateList* list : lists) {
        for (int i = 0; i < list->Count(); ++i) {
            if (foreign(list->GetItem(i)->PACKAGEGUID)) {
                list->GetItem(i)->PACKAGEGUID = Guid{};
            }
        }
    }
    for (const auto& copy : editors.Copies()) {
        if (foreign(copy->PACKAGEGUID)) {
            copy->PACKAGEGUID = Guid{};
            copy->MarkModified();
        }
    }
}

}  // namespace zentaro
