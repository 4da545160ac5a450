/*
 * Deletes parts of a data flow diagram along with what hangs on them. The cascading calls and
 * DeleteProcess send the flows at an object through DeleteDataFlow, which takes a flow's original
 * and images and may in turn delete image processes at their ends. The plain terminator and data
 * store calls refuse instead while a flow still ends at the object. Work is passed along as IDs
 * rather than pointers, since one deletion can remove objects that a later step was going to
 * handle.
 */
#include <vector>

#include "model/lists/ListScan.h"
#include "project/dfd/DataFlowOperations.h"
#include "project/dfd/DfdObjects.h"
#include "project/dfd/ProcessTree.h"
#include "project/projekt/TProjekt.h"

// Deleting flows, terminators, data stores and processes with their images.
namespace zentaro {

namespace {

bool EndsAt(const TDataFlow& flow, uint8_t kind, int32_t id) {
    return (flow.FROMOBJTYPE == kind && flow.FROMID == id) || (flow.TOOBJTYPE == kind && flow.TOID == id);
}

// A flow with both ends at the object is listed once. An ID in the result may be gone by the time
// it is used, because DeleteDataFlow takes a flow's whole group; the lookup there then finds
// nothing.
std::vector<int32_t> FlowsAt(const TProjekt& model, uint8_t kind, int32_t id) {
    std::vector<int32_t> flows;
    for (const TDataFlow* flow : model.DataFlows.Items()) {
        if (EndsAt(*flow, kind, id)) {
            flows.push_back(flow->ID);
        }
    }
    return flows;
}

template <class TList>
void DeleteLevelObjects(TList& list, int32_t levelId) {
    DeleteWhere(list, [levelId](const auto& object) { return object.PROCESSID == levelId; });
}

// The original of the object and its images, last to first, each with the flows at it.
template <class TList>
void DeleteWithImagesAndFlows(TProjekt& model, TList& list, uint8_t kind, int32_t id) {
    const auto* object = list.FindById(id);
    if (object == nullptr) {
        return;
    }
    const int32_t master = object->GetMasterId();
    // Backwards, so a deletion moves only items already looked at. The flows' deletion can shrink
    // Processes but not the list walked here, which is Terminators or DataStores. With original 5
    // and image 8 (PARENTID 5), asking for either removes both.
    for (int i = list.Count() - 1; i >= 0; --i) {
        const auto& candidate = *list.GetItem(i);
        if (candidate.ID != master && candidate.PARENTID != master) {
            continue;
        }
        const int32_t candidateId = candidate.ID;
        for (int32_t flowId : FlowsAt(model, kind, candidateId)) {
            DeleteDataFlow(model, flowId);
        }
        list.DeleteById(candidateId);
    }
}

template <class TList>
bool DeleteUnlessFlowsEnd(TProjekt& model, TList& list, uint8_t kind, int32_t id, const char* refusal) {
    if (!FlowsAt(model, kind, id).empty()) {
        model.GetPrompt().Ask(refusal, PromptIcon::Information, PromptButtons::Cancel);
        return false;
    }
    // An ID that names nothing still answers true, but leaves the model unmodified.
    if (list.IndexOfId(id) >= 0) {
        list.DeleteById(id);
        model.SetModified(true);
    }
    return true;
}

}  // namespace

void DeleteDataFlow(TProjekt& project, int32_t flowId) {
    if (const TDataFlow* flow = project.DataFlows.FindById(flowId)) {
        // Held by value, because the walk below may delete the flow it was read from.
        const int32_t master = flow->GetMasterId();
        // The test also deletes processes as it goes. That does not disturb the walk, which runs
        // over DataFlows only.
        DeleteWhere(project.DataFlows, [&](const TDataFlow& each) {
            if (each.ID != master && each.PARENTID != master) {
                return false;
            }
            // An end that is no process counts as 0 and is skipped. For a flow from original
            // process 4 to image process 9, 4 stays and 9 goes. Each end is looked up afresh, so
            // one image at both ends is deleted once.
            for (const int32_t end : {each.FROMOBJTYPE == TDataFlow::kEndProcess ? each.FROMID : 0,
                                      each.TOOBJTYPE == TDataFlow::kEndProcess ? each.TOID : 0}) {
                const TProces* process = end != 0 ? project.Processes.FindById(end) : nullptr;
                if (process != nullptr && !process->IsMaster()) {
                    project.Processes.DeleteById(end);
                }
            }
            return true;
        });
    }
    project.SetModified(true);
}

void DeleteTerminatorCascade(TProjekt& project, int32_t terminatorId) {
    DeleteWithImagesAndFlows(project, project.Terminators, TDataFlow::kEndTerminator, terminatorId);
    project.SetModified(true);
}

void DeleteDataStoreCascade(TProjekt& project, int32_t dataStoreId) {
    DeleteWithImagesAndFlows(project, project.DataStores, TDataFlow::kEndDataStore, dataStoreId);
    project.SetModified(true);
}

bool DeleteTerminator(TProjekt& project, int32_t terminatorId) {
    return DeleteUnlessFlowsEnd(project, project.Terminators, TDataFlow::kEndTerminator, terminatorId,
                                "First, remove all data flows\r\npointing to or out of terminator");
}

bool DeleteDataStore(TProjekt& project, int32_t dataStoreId) {
    return DeleteUnlessFlowsEnd(project, project.DataStores, TDataFlow::kEndDataStore, dataStoreId,
                                "First, remove all data flows\r\npointing to or out of data store");
}

void DeleteProcess(TProjekt& project, int32_t processId, bool deleteSelf) {
    // An ID that names no process deletes nothing outside its levels: its flows may lie anywhere.
    const bool exists = project.Processes.IndexOfId(processId) >= 0;
    // Without deleteSelf the process keeps its own flows and only what lies below it goes.
    if (deleteSelf && exists) {
        for (int32_t flowId : FlowsAt(project, TDataFlow::kEndProcess, processId)) {
            DeleteDataFlow(project, flowId);
        }
    }
    // Gathered before any level is emptied or process deleted: the walk follows PROCESSID links,
    // and a process removed too early would hide those below it. It comes after the flows above,
    // which may have taken image processes with them.
    std::vector<int32_t> below;
    for (const TProces* process : ProcessesBelow(project.Processes, processId, false)) {
        below.push_back(process->ID);
    }
    const auto emptyLevel = [&project](int32_t levelId) {
        DeleteLevelObjects(project.DataFlows, levelId);
        DeleteLevelObjects(project.Terminators, levelId);
        DeleteLevelObjects(project.DataStores, levelId);
    };
    emptyLevel(processId);
    for (int32_t id : below) {
        emptyLevel(id);
    }
    for (int32_t id : below) {
        project.Processes.DeleteById(id);
    }
    if (deleteSelf && exists) {
        project.Processes.DeleteById(processId);
    }
    project.SetModified(true);
}

}  // namespace zentaro
