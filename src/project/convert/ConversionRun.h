#pragma once

#include <memory>

namespace zentaro {

class TProjekt;
class ttyp_sady;

// The log line of a trigger, procedure or view carried into the converted model: kind, name, the
// source database, the target.
inline constexpr const char* kCodeKeptAsWrittenMessage = "%s \"%s\" is kept as written for %s: check its SQL for %s";

// What the conversion dialog lets the user carry into the converted model; all of it by default.
struct ConversionParts {
    bool Triggers = true;  // the entities' own trigger texts
    bool Indexes = true;
    bool ReferentialIntegrity = true;
    bool EntitiesStorage = true;
    bool IndexesStorage = true;
    bool StoredProcedures = true;
    bool UserDefinedTriggers = true;
    bool Views = true;
};

// The conversion of a model to another target database, up to the window that shows the result:
// a new model (in the list of open models) with a copy of the source's content, converted to the
// target with its log in MessageLines, on the target database with its defaults, without the
// parts not kept, marked modified, its objects given their user fields. The log ends with a line
// for each default that calls a function or casts, then for each trigger, procedure and view kept,
// whose SQL nothing converts. The source is unchanged.
// A source whose database definition is gone raises EDefinitionNotFound and makes no model.
std::unique_ptr<TProjekt> ConvertModel(const TProjekt& source, ttyp_sady& target, const ConversionParts& keep);

// Whether a converted model holds SQL that its log names for the user to check: a trigger, procedure
// or view, or a default that calls a function or casts.
bool KeepsSqlToCheck(const TProjekt& converted);

}  // namespace zentaro
