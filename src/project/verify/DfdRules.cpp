/*
 * Checks the data flow diagrams of a model and adds an error text to the given TVerify for each
 * finding; the model is only read. Processes are checked once per original, terminators and data
 * stores once per object, images included. Both checks scan the model's single list of flows and
 * match a flow's ends by object kind and ID. A separate check looks for data stores without an
 * entity.
 */
#include "project/verify/DfdRules.h"

#include <string>

#include "model/common/Text.h"
#include "project/dfd/DfdObjects.h"
#include "project/projekt/TProjekt.h"
#include "project/verify/TVerify.h"

namespace zentaro {

namespace {

// Wraps the out-parameter call so that the name can be used inside an expression.
std::string NumberedName(const TProces& process) {
    std::string text;
    process.GetNumberedName(text);
    return text;
}

// Kind and ID must match on the same end: a flow from terminator 5 must not count for data store
// 5. One flow at either end is enough.
bool HasFlowAt(const TProjekt& model, uint8_t kind, int32_t id) {
    for (const TDataFlow* flow : model.DataFlows.Items()) {
        if ((flow->FROMOBJTYPE == kind && flow->FROMID == id) || (flow->TOOBJTYPE == kind && flow->TOID == id)) {
            return true;
        }
    }
    return false;
}

void CheckProcess(const TProjekt& model, const TProces& process, TVerify& verify) {
    const std::string name = NumberedName(process);
    // The lines are joined before the test, so a specification made up only of blank lines counts
    // as empty too.
    if (process.LOWESTLEVEL && IsBlank(JoinLines(process.SPECIFICATION))) {
        verify.AddError(Format("Process \"%s\" has the text of specification empty.", name.c_str()));
    }
    bool flowFrom = false;
    bool flowTo = false;
    for (const TDataFlow* flow : model.DataFlows.Items()) {
        // PROCESSID names the process on whose level the flow lies, while the tests of FROMID and
        // TOID below take the process as an end of the flow. A flow with both ends loose is
        // reported once.
        if (flow->PROCESSID == process.ID &&
            (flow->FROMOBJTYPE == TDataFlow::kEndLoose || flow->TOOBJTYPE == TDataFlow::kEndLoose)) {
            // The image's own name is a placeholder; the original's is the one the user gave.
            const TDataFlow* parent = flow->IsMaster() ? flow : model.DataFlows.FindById(flow->PARENTID);
            // If the parent isn't found, the flow's own name has to do.
            verify.AddError(Format("Process \"%s\" has data flow \"%s\", which points to nowhere.", name.c_str(),
                                   (parent != nullptr ? parent : flow)->NAME.c_str()));
        }
        // Flows of all levels count here. A flow from the process to itself sets both flags.
        flowFrom = flowFrom || (flow->FROMOBJTYPE == TDataFlow::kEndProcess && flow->FROMID == process.ID);
        flowTo = flowTo || (flow->TOOBJTYPE == TDataFlow::kEndProcess && flow->TOID == process.ID);
    }
    if (!flowFrom) {
        verify.AddError(Format("There is no data flow from process \"%s\"", name.c_str()));
    }
    if (!flowTo) {
        verify.AddError(Format("There is no data flow to process \"%s\"", name.c_str()));
    }
}

// Terminators and data stores, originals and images alike: each must have a flow on its level.
template <class TItem>
void CheckFlowEnds(const TProjekt& model, const TTypedList<TItem>& list, uint8_t kind, const char* inProcess,
                   const char* inMainProcess, TVerify& verify) {
    for (const TItem* object : list.Items()) {
        if (HasFlowAt(model, kind, object->ID)) {
            continue;
        }
        const TBase* original = FindOriginalDfdObject(model, object->ID, kind);
        const std::string& name = (original != nullptr ? original : object)->NAME;
        // PROCESSID 0 stands for the main process. An ID that finds no process ends in the same
        // wording, as there is no level name to show.
        const TProces* level = object->PROCESSID != 0 ? model.Processes.FindById(object->PROCESSID) : nullptr;
        if (level != nullptr) {
            verify.AddError(Format(inProcess, NumberedName(*level).c_str(), name.c_str()));
        } else {
            verify.AddError(Format(inMainProcess, name.c_str()));
        }
    }
}

}  // namespace

void CheckDfdRules(const TProjekt& model, TVerify& verify) {
    for (const TProces* process : model.Processes.Items()) {
        // Skipping images keeps a process with several of them from being reported several times.
        if (process->IsMaster()) {
            CheckProcess(model, *process, verify);
        }
    }
    // The first pattern is filled with the process name and then the object name, the second with
    // the object name alone, so their placeholders must keep that number and order.
    CheckFlowEnds(model, model.Terminators, TDataFlow::kEndTerminator,
                  "There are no data flows in process \"%s\" that point to or from terminator \"%s\".",
                  "There are no data flows to or from the main process terminator \"%s\".", verify);
    CheckFlowEnds(model, model.DataStores, TDataFlow::kEndDataStore,
                  "There are no data flows in process \"%s\" that point to or from data store \"%s\".",
                  "There are no data flows to or from the main process data store \"%s\".", verify);
}

void CheckDataStoreEntities(const TProjekt& model, TVerify& verify) {
    for (const TDataStore* store : model.DataStores.Items()) {
        // Only an ENTITYID of 0 counts as unassigned; the ID is not looked up among the entities.
        if (store->IsMaster() && store->ENTITYID == 0 && !store->SkipEntityCheck) {
            verify.AddError(Format("Data store \"%s\" has no entity assigned.", store->NAME.c_str()));
        }
    }
}

}  // namespace zentaro
