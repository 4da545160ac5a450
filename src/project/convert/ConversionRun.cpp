#include "project/convert/ConversionRun.h"

#include "model/objects/TTrigger.h"
#include "project/convert/ConvertToDatabase.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

const char* CodeKindName(uint8_t kind) {
    switch (kind) {
        case TTrigger::kProcedure:
            return "Procedure";
        case TTrigger::kView:
            return "View";
        default:
            return "Trigger";
    }
}

// Code objects are SQL as someone wrote it for the source database: nothing converts them, so the
// log names each one left for the user to check.
void NoteCodeKeptAsWritten(TProjekt& model, const std::string& sourceName, const std::string& targetName) {
    for (const TTrigger* code : model.Triggers.Items()) {
        model.MessageLines.push_back(Format(kCodeKeptAsWrittenMessage, CodeKindName(code->TYPE), code->NAME.c_str(),
                                            sourceName.c_str(), targetName.c_str()));
    }
}

}  // namespace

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
    const ttyp_sady* from = source.TypeSet();
    NoteCodeKeptAsWritten(*model, from != nullptr ? from->NAME : "the source database", target.NAME);
    model->UpdateUserVariables();
    return model;
}

}  // namespace zentaro
