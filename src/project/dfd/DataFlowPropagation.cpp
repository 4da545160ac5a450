#include <type_traits>
#include <vector>

#include "project/dfd/DataFlowOperations.h"
#include "project/dfd/DfdObjects.h"
#include "project/projekt/TProjekt.h"

// Showing flows inside the levels of decomposed processes: a flow that enters or leaves a
// decomposed process appears again in its level, with an image of the object at its far end and
// a loose end where the user connects a process of that level.
namespace zentaro {

namespace {

TList_Proces& DfdList(TProjekt& model, const TProces&) {
    return model.Processes;
}
TList_Terminator& DfdList(TProjekt& model, const TTerminator&) {
    return model.Terminators;
}
TList_DataStore& DfdList(TProjekt& model, const TDataStore&) {
    return model.DataStores;
}

}  // namespace

TDataFlow* AddDataFlow(TProjekt& project, TBase* fromObject, TBase* toObject, int32_t level) {
    TDataFlow* flow = project.DataFlows.AddNew();
    flow->PROCESSID = level;
    PropagateDataFlow(project, fromObject, toObject, 0, level, *flow);
    project.SetModified(true);
    return flow;
}

int ConnectDataFlow(TProjekt& project, TDataFlow& flow, TBase& object) {
    const bool fromAttached = flow.FROMOBJTYPE != TDataFlow::kEndLoose;
    const uint8_t attachedKind = fromAttached ? flow.FROMOBJTYPE : flow.TOOBJTYPE;
    const int32_t attachedId = fromAttached ? flow.FROMID : flow.TOID;
    TBase* attached = FindDfdObject(project, attachedKind, attachedId);
    const uint8_t kind = DfdEndKind(object);
    if (kind == TDataFlow::kEndLoose) {
        return 0;
    }
    const bool isImageProcess = kind == TDataFlow::kEndProcess && !IsDfdOriginal(object);
    const bool isAttachedObject = kind == attachedKind && object.ID == attachedId;
    const bool attachedIsOriginalProcess =
        attached != nullptr && attachedKind == TDataFlow::kEndProcess && IsDfdOriginal(*attached);
    if (isImageProcess || isAttachedObject || (kind != TDataFlow::kEndProcess && !attachedIsOriginalProcess)) {
        return 0;
    }
    if (flow.FROMOBJTYPE == TDataFlow::kEndLoose) {
        flow.FROMOBJTYPE = kind;
        flow.FROMID = object.ID;
        flow.FROMPOSITION = Point{};
        PropagateDataFlow(project, &object, attached, 1, flow.PROCESSID, flow);
    } else if (flow.TOOBJTYPE == TDataFlow::kEndLoose) {
        flow.TOOBJTYPE = kind;
        flow.TOID = object.ID;
        flow.TOPOSITION = Point{};
        PropagateDataFlow(project, attached, &object, 2, flow.PROCESSID, flow);
    }
    return 0;
}

int PropagateDataFlow(TProjekt& project, TBase* fromObject, TBase* toObject, int kind, int32_t /*level*/,
                      TDataFlow& flow) {
    if (fromObject == nullptr) {
        return 0;
    }
    const auto showAtFrom = [&] {
        if (IsDecomposedProcess(fromObject)) {
            AddFlowImageToLevel(project, toObject, fromObject->ID, false, flow);
        }
    };
    const auto showAtTo = [&] {
        if (IsDecomposedProcess(toObject)) {
            AddFlowImageToLevel(project, fromObject, toObject->ID, true, flow);
        }
    };
    switch (kind) {
        case 0:
            showAtFrom();
            showAtTo();
            break;
        case 1:
            showAtFrom();
            if (toObject != nullptr && IsDfdOriginal(*toObject)) {
                showAtTo();
            }
            break;
        case 2:
            showAtTo();
            if (IsDfdOriginal(*fromObject)) {
                showAtFrom();
            }
            break;
        default:
            break;
    }
    project.SetModified(true);
    return 0;
}

void AddFlowImageToLevel(TProjekt& project, TBase* farObject, int32_t level, bool atFromEnd, TDataFlow& flow) {
    const uint8_t kind = farObject != nullptr ? DfdEndKind(*farObject) : TDataFlow::kEndLoose;
    if (kind == TDataFlow::kEndLoose) {
        return;  // a flow drawn to nowhere has no far object to show
    }
    const int32_t flowMaster = flow.GetMasterId();
    for (const TDataFlow* existing : project.DataFlows.Items()) {
        if (existing->PROCESSID == level && existing->PARENTID == flowMaster) {
            return;
        }
    }
    TDataFlow& image = *project.DataFlows.AddNew();
    image.PROCESSID = level;
    image.PARENTID = flowMaster;
    image.COLOR = flow.COLOR;

    const int32_t farMaster = DfdMasterId(*farObject);
    int32_t farImageId = 0;
    VisitDfdObject(*farObject, [&](auto& far) {
        using Item = std::remove_reference_t<decltype(far)>;
        if constexpr (!std::is_same_v<Item, TProces>) {
            if (TBase* reused = FindObjectImage(project, farMaster, kind, level)) {
                farImageId = reused->ID;
                return;
            }
        }
        Item& farImage = *DfdList(project, far).AddNew();
        farImage.PARENTID = farMaster;
        farImage.PROCESSID = level;
        farImage.POSITION = far.POSITION;
        if constexpr (!std::is_same_v<Item, TProces>) {
            farImage.COLOR = far.COLOR;
        }
        farImageId = farImage.ID;
    });
    if (atFromEnd) {
        image.DisconnectTo();
        image.FROMOBJTYPE = kind;
        image.FROMID = farImageId;
    } else {
        image.DisconnectFrom();
        image.TOOBJTYPE = kind;
        image.TOID = farImageId;
    }
}

TBase* FindObjectImage(const TProjekt& project, int32_t originalId, int kind, int32_t level) {
    const auto find = [&](const auto& list) -> TBase* {
        for (auto* object : list.Items()) {
            if (object->PARENTID == originalId && object->PROCESSID == level) {
                return object;
            }
        }
        return nullptr;
    };
    switch (kind) {
        case TDataFlow::kEndProcess:
            return find(project.Processes);
        case TDataFlow::kEndTerminator:
            return find(project.Terminators);
        case TDataFlow::kEndDataStore:
            return find(project.DataStores);
        default:
            return nullptr;
    }
}

void DecomposeProcess(TProjekt& project, int32_t processId) {
    TProces* process = project.Processes.FindById(processId);
    if (process == nullptr) {
        return;
    }
    std::vector<TDataFlow*> flows;
    for (TDataFlow* flow : project.DataFlows.Items()) {
        if ((flow->FROMOBJTYPE == TDataFlow::kEndProcess && flow->FROMID == processId) ||
            (flow->TOOBJTYPE == TDataFlow::kEndProcess && flow->TOID == processId)) {
            flows.push_back(flow);
        }
    }
    // The images made below are appended to DataFlows; the flows collected stay where they are.
    for (TDataFlow* flow : flows) {
        if (flow->TOOBJTYPE == TDataFlow::kEndProcess && flow->TOID == processId) {
            PropagateDataFlow(project, FindDfdObject(project, flow->FROMOBJTYPE, flow->FROMID), process, 2, processId,
                              *flow);
        } else {
            PropagateDataFlow(project, process, FindDfdObject(project, flow->TOOBJTYPE, flow->TOID), 1, processId,
                              *flow);
        }
    }
}

}  // namespace zentaro
