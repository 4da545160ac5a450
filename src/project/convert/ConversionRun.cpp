#include "project/convert/ConversionRun.h"

#include "project/convert/ConvertToDatabase.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

std::unique_ptr<TProjekt> ConvertModel(const TProjekt& source, ttyp_sady& target, const ConversionParts& keep) {
    auto model = std::make_unique<TProjekt>(source.Global());
    model->Assign(source);
    model->RecalcMaxIds();
    model->SetDatabase(source.DATABASEID);
    ConvertToDatabase(*model, target, model->MessageLines);
    model->SetModified(true);
    model->SetDatabase(target.ID);
    model->ApplyDatabaseDefaults();
    if (!keep.Triggers) {
        ClearEntityTriggerTexts(*model);
    }
    if (!keep.Indexes) {
        ClearIndexes(*model);
    }
    if (!keep.ReferentialIntegrity) {
        ClearRelationIntegrity(*model);
    }
    if (!keep.EntitiesStorage) {
        ClearEntityStorage(*model);
    }
    if (!keep.IndexesStorage) {
        ClearIndexStorage(*model);
    }
    if (!keep.StoredProcedures) {
        DeleteAllProcedures(*model);
    }
    if (!keep.UserDefinedTriggers) {
        DeleteAllTriggers(*model);
    }
    if (!keep.Views) {
        DeleteAllViews(*model);
    }
    model->UpdateUserVariables();
    return model;
}

}  // namespace zentaro
