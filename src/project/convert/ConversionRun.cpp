#include "project/convert/ConversionRun.h"

#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

std::unique_ptr<TProjekt> ConvertModel(const TProjekt& source, ttyp_sady& target, const ConversionParts& keep) {
    auto model = std::make_unique<TProjekt>(source.Global());
    model->Assign(source);
    model->RecalcMaxIds();
    model->SetDatabase(source.DATABASEID);
    model->ConvertToDatabase(target, model->MessageLines);
    model->SetModified(true);
    model->SetDatabase(target.ID);
    model->ApplyDatabaseDefaults();
    if (!keep.Triggers) {
        model->ClearEntityTriggerTexts();
    }
    if (!keep.Indexes) {
        model->ClearIndexes();
    }
    if (!keep.ReferentialIntegrity) {
        model->ClearRelationIntegrity();
    }
    if (!keep.EntitiesStorage) {
        model->ClearEntityStorage();
    }
    if (!keep.IndexesStorage) {
        model->ClearIndexStorage();
    }
    if (!keep.StoredProcedures) {
        model->DeleteAllProcedures();
    }
    if (!keep.UserDefinedTriggers) {
        model->DeleteAllTriggers();
    }
    if (!keep.Views) {
        model->DeleteAllViews();
    }
    model->UpdateUserVariables();
    return model;
}

}  // namespace zentaro
