#include "project/convert/ConversionRun.h"

#include "model/objects/TTrigger.h"
#include "project/convert/ConvertToDatabase.h"
#include "project/convert/SourceExpression.h"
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

// Defaults travel as they stand; one that calls a function or casts is the source's SQL (a sequence's
// next value, a clock), which the target may not take: the log names each one for the user to check.
template <typename Note>
void ForEachDefaultKeptAsWritten(const TProjekt& model, const Note& note) {
    for (const TDict_item* domain : model.DictTypes.Items()) {
        if (CallsOrCasts(domain->DEFAULT)) {
            note("Default of domain", domain->DICTNAME);
        }
    }
    for (const TAtribut* column : model.Attributes.Items()) {
        if (CallsOrCasts(column->DEFAULT)) {
            const TEntita* table = model.Entities.FindById(column->ENTITYID);
            note("Default of column", (table != nullptr ? table->TABLENAME + "." : std::string()) + column->COLNAME);
        }
    }
}

void NoteDefaultsKeptAsWritten(TProjekt& model, const std::string& sourceName, const std::string& targetName) {
    ForEachDefaultKeptAsWritten(model, [&](const char* kind, const std::string& name) {
        model.MessageLines.push_back(
            Format(kCodeKeptAsWrittenMessage, kind, name.c_str(), sourceName.c_str(), targetName.c_str()));
    });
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
    NoteDefaultsKeptAsWritten(*model, from != nullptr ? from->NAME : "the source database", target.NAME);
    NoteCodeKeptAsWritten(*model, from != nullptr ? from->NAME : "the source database", target.NAME);
    model->UpdateUserVariables();
    return model;
}

bool KeepsSqlToCheck(const TProjekt& converted) {
    bool found = converted.Triggers.Count() > 0;
    ForEachDefaultKeptAsWritten(converted, [&found](const char*, const std::string&) { found = true; });
    return found;
}

}  // namespace zentaro
