#include <unordered_set>

#include "model/lists/ListScan.h"
#include "project/dfd/DataFlowOperations.h"
#include "project/dfd/DfdObjects.h"
#include "project/dfd/ProcessTree.h"
#include "project/projekt/TProjekt.h"

// Loosening a flow's end and removing the images that the flow had made in the levels below.
namespace zentaro {

namespace {

struct FlowEnd {
    uint8_t kind;
    int32_t id;
};

}  // namespace

void CollectProcessTree(const TProjekt& project, int32_t processId, std::vector<TProces*>& list, bool includeSelf) {
    if (includeSelf) {
        if (TProces* process = project.Processes.FindById(processId)) {
            list.push_back(process);
        }
    }
    for (TProces* process : ProcessesBelow(project.Processes, processId, true)) {
        list.push_back(process);
    }
}

void DeleteFlowImages(TProjekt& project, int32_t processId, int32_t masterFlowId) {
    const std::unordered_set<int32_t> levels = LevelsOfTree(project.Processes, processId);
    DeleteWhere(project.DataFlows, [&](const TDataFlow& flow) {
        return flow.PARENTID == masterFlowId && levels.contains(flow.PROCESSID);
    });
}

void DeleteProcessImages(TProjekt& project, int32_t processId, int32_t originalId) {
    const std::unordered_set<int32_t> levels = LevelsOfTree(project.Processes, processId);
    DeleteWhere(project.Processes, [&](const TProces& process) {
        return !process.IsMaster() && process.PARENTID == originalId && levels.contains(process.PROCESSID);
    });
}

bool DetachDataFlowEnd(TProjekt& project, TDataFlow& flow, bool fromEnd) {
    const FlowEnd near = fromEnd ? FlowEnd{flow.FROMOBJTYPE, flow.FROMID} : FlowEnd{flow.TOOBJTYPE, flow.TOID};
    const FlowEnd far = fromEnd ? FlowEnd{flow.TOOBJTYPE, flow.TOID} : FlowEnd{flow.FROMOBJTYPE, flow.FROMID};
    const int32_t master = flow.GetMasterId();
    const TProces* farProcess = far.kind == TDataFlow::kEndProcess ? project.Processes.FindById(far.id) : nullptr;
    bool detach = false;
    if (near.kind == TDataFlow::kEndProcess) {
        const TProces* nearProcess = project.Processes.FindById(near.id);
        if (nearProcess != nullptr && nearProcess->IsMaster() && far.kind != TDataFlow::kEndLoose) {
            const int32_t nearId = nearProcess->ID;
            DeleteFlowImages(project, nearId, master);
            if (farProcess != nullptr && farProcess->IsMaster()) {
                const int32_t farId = farProcess->ID;
                DeleteFlowImages(project, farId, master);
                DeleteProcessImages(project, nearId, farId);
                DeleteProcessImages(project, farId, nearId);
            } else if (farProcess != nullptr) {
                DeleteProcessImages(project, nearId, farProcess->PARENTID);
            }
            detach = true;
        }
    } else if (near.kind == TDataFlow::kEndTerminator || near.kind == TDataFlow::kEndDataStore) {
        if (farProcess != nullptr && farProcess->IsMaster()) {
            DeleteFlowImages(project, farProcess->ID, master);
            detach = true;
        }
    }
    // Only a damaged file (a level inside its own tree) lets the deletions reach the flow itself.
    if (detach && project.DataFlows.IndexOf(&flow) >= 0) {
        if (fromEnd) {
            flow.DisconnectFrom();
        } else {
            flow.DisconnectTo();
        }
    }
    project.SetModified(true);
    return detach;
}

}  // namespace zentaro
