#include "project/convert/ConversionRun.h"

#include <strings.h>

#include <cctype>
#include <string_view>

#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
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

// A default that calls a sequence as PostgreSQL writes it: nextval(...), perhaps in parentheses.
bool CallsSequence(std::string_view text) {
    const auto skipBlanks = [&text] {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
            text.remove_prefix(1);
        }
    };
    skipBlanks();
    while (!text.empty() && text.front() == '(') {
        text.remove_prefix(1);
        skipBlanks();
    }
    constexpr std::string_view kCall = "nextval";
    if (text.size() < kCall.size() || strncasecmp(text.data(), kCall.data(), kCall.size()) != 0) {
        return false;
    }
    text.remove_prefix(kCall.size());
    skipBlanks();
    return !text.empty() && text.front() == '(';
}

// A sequence call kept as a column's default is the source database's SQL: another database reads
// it as a string or refuses it, so the log names each column for the user to check.
void NoteSequenceDefaults(TProjekt& model, const std::string& sourceName, const std::string& targetName) {
    for (const TAtribut* column : model.Attributes.Items()) {
        if (CallsSequence(column->DEFAULT)) {
            const TEntita* table = model.Entities.FindById(column->ENTITYID);
            model.MessageLines.push_back(
                Format(kSequenceDefaultKeptMessage, table != nullptr ? table->TABLENAME.c_str() : "",
                       column->COLNAME.c_str(), column->DEFAULT.c_str(), sourceName.c_str(), targetName.c_str()));
        }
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
    const std::string sourceName = from != nullptr ? from->NAME : "the source database";
    NoteSequenceDefaults(*model, sourceName, target.NAME);
    NoteCodeKeptAsWritten(*model, sourceName, target.NAME);
    model->UpdateUserVariables();
    return model;
}

bool KeepsSequenceDefaults(const TProjekt& model) {
    for (const TAtribut* column : model.Attributes.Items()) {
        if (CallsSequence(column->DEFAULT)) {
            return true;
        }
    }
    return false;
}

}  // namespace zentaro
