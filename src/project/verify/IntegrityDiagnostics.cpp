/*
 * Appends plain diagnostic lines to the model check's output under two independent global
 * settings, so either block can appear without the other. Under Beta, a search for repeated IDs is
 * framed by two fixed lines, then the integrity check runs, and a separator and the object counts
 * close the block. Under ExpertsOnly, the model's version data follows. Both helpers loop over a
 * local table of rows, so the order of the rows is the order of the output.
 */
#include "project/verify/IntegrityDiagnostics.h"

#include <string>

#include "project/definitions/ttyp_sady.h"
#include "project/integrity/CheckIntegrity.h"
#include "project/projekt/TProjekt.h"
#include "project/verify/TVerify.h"

namespace zentaro {

namespace {

void WriteDuplicateIds(TProjekt& model, TVerify& verify) {
    const struct {
        // Bound by reference to the common list type, so one loop serves lists of different
        // element types.
        const TListCleared& list;
        const char* line;
    } lists[] = {
        {model.Entities, "Duplicitni ID v Entitach"},
        {model.Attributes, "Duplicitni ID v Atributech"},
        {model.Indexes, "Duplicitni ID v Indexech"},
        {model.IndexItems, "Duplicitni ID v polozkach indexu"},
        {model.Relations, "Duplicitni ID v relacich"},
        {model.Stamps, "Duplicitni ID v razitcich"},
        {model.DictTypes, "Duplicitni ID ve slovniku"},
        {model.Submodels, "Duplicitni ID v submodelech"},
        {model.SubmodelItems, "Duplicitni ID v polozkach submodelu"},
        {model.NoteList, "Duplicitni ID v poznamkach"},
        {model.UserPermiss, "Duplicated ListUserPermiss"},
        {model.UserRoles, "Duplicated ListUserRole"},
    };
    for (const auto& each : lists) {
        // A list without repeated IDs writes nothing, so a model without duplicates leaves the two
        // framing lines next to each other.
        if (!each.list.AllIdsUnique()) {
            verify.Writeln(each.line);
        }
    }
}

void WriteCounts(TProjekt& model, TVerify& verify) {
    // Can be null; the two counts read from the definition are then reported as 0.
    const ttyp_sady* definition = model.TypeSet();
    const struct {
        // Must hold exactly one %d, as the loop passes a single int: "Entities %d " with 12
        // entities gives "Entities 12 ".
        const char* pattern;
        int count;
    } counts[] = {
        {"Entities %d ", model.Entities.Count()},
        {"Relationships %d ", model.Relations.Count()},
        {"Attributes %d ", model.Attributes.Count()},
        {"Indexes %d ", model.Indexes.Count()},
        {"Index it. %d ", model.IndexItems.Count()},
        {"Submodels %d ", model.Submodels.Count()},
        {"Submod it. %d ", model.SubmodelItems.Count()},
        {"Stamps %d ", model.Stamps.Count()},
        {"Text blocks %d ", model.FreeTexts.Count()},
        {"Project.AlterKeys     %d", model.AlterKeys.Count()},
        {"Project.AlterKeyItems %d", model.AlterKeyItems.Count()},
        {"Project.Listvars      %d", model.VARIABLES.Count()},
        {"Project.Set.ListVars %d", definition != nullptr ? definition->UserVariables().Count() : 0},
        {"Project.Set.ListUserEditd %d", definition != nullptr ? definition->UserEdits.Count() : 0},
        {"Project.DataFlows %d", model.DataFlows.Count()},
        {"Project.Processes %d", model.Processes.Count()},
        {"Project.Terminators %d", model.Terminators.Count()},
        {"Projekt.DataStores %d", model.DataStores.Count()},
        {"Projekt.Permissions %d", model.UserPermiss.Count()},
        {"Projekt.UserRoleUser %d", model.UserRoleUsers.Count()},
    };
    for (const auto& each : counts) {
        verify.Writeln(Format(each.pattern, each.count));
    }
}

}  // namespace

void WriteModelDiagnostics(TProjekt& model, TVerify& verify) {
    if (model.Global().Beta()) {
        verify.Writeln("Tady se objevi pripadne chyby zpusobene chybnou funkci verzi 0.98 a 0.981");
        WriteDuplicateIds(model, verify);
        verify.Writeln("Konci vypis problemu z verzi 0.98 a 0.981");
        CheckIntegrity(model, verify);
        // Separates whatever the integrity check wrote from the counts.
        verify.Writeln(std::string(50, '='));
        WriteCounts(model, verify);
    }
    if (model.Global().ExpertsOnly()) {
        ReportModelVersion(model);
        // The saved version appears twice, first as the model's text and then as the number on a
        // line of its own.
        verify.Writeln(Format("Last saved in version %s", model.FILEVERSION.c_str()));
        verify.Writeln(std::to_string(model.GetFileVersionNumber()));
    }
}

}  // namespace zentaro
