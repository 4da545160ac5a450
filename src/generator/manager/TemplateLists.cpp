#include "generator/manager/TemplateLists.h"

#include "project/definitions/DefinitionStore.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

TTemplateList* TemplateLists::ForLevel(int level) const {
    switch (level) {
        case TTemplate::kSystem:
            return &definitions_.TypeSets.SystemTemplates;
        case TTemplate::kUserSystem:
            return &definitions_.CustomTypeSets.SystemTemplates;
        case TTemplate::kDatabase: {
            ttyp_sady* definition = model_.TypeSet();
            return definition != nullptr ? &definition->Templates : nullptr;
        }
        case TTemplate::kUserDatabase: {
            TCustom_Typ_Sady* customisation = model_.CustomTypeSet();
            return customisation != nullptr ? &customisation->Templates : nullptr;
        }
        case TTemplate::kModel:
        case TTemplate::kEntity:
            return &model_.ModelTemplates;
        default:
            return nullptr;
    }
}

std::string TemplateLists::PackageName(const Guid& guid) const {
    if (guid.IsNull()) {
        return {};
    }
    for (const TList_Packages* packages : {&definitions_.CustomTypeSets.Packages, &definitions_.TypeSets.Packages}) {
        if (const TPackage* package = packages->FindByGuid(guid)) {
            return package->NAME;
        }
    }
    return "error";
}

}  // namespace zentaro
