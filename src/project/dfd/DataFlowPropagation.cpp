#include <cmath>
#include <optional>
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

// The middle of an object's box: its stored size, else the size its shape starts with.
template <class Item>
Point CentreOf(const Item& object) {
    Point size = object.CORRECTION;
    if (size == Point{}) {
        if constexpr (std::is_same_v<Item, TProces>) {
            size = {70, 70};
        } else if constexpr (std::is_same_v<Item, TDataStore>) {
            size = {60, 30};
        } else {
            size = {50, 50};
        }
    }
    return {object.POSITION.x + size.x / 2, object.POSITION.y + size.y / 2};
}

// The free end of a flow shown inside a level: halfway from the image at its other end towards
// the place of the process whose inside the level is, where that process's own processes will
// lie. Further flows of the same image lie beside it, 25 units apart, so that no two free ends
// meet. nullopt without that process.
std::optional<Point> FreeEndInside(const TProjekt& project, const TBase& image, uint8_t imageKind, int32_t level) {
    const TProces* owner = project.Processes.FindById(level);
    if (owner == nullptr) {
        return std::nullopt;
    }
    Point from;
    VisitDfdObject(const_cast<TBase&>(image), [&](const auto& object) { from = CentreOf(object); });
    const Point to = CentreOf(*owner);
    int shown = 0;
    for (const TDataFlow* flow : project.DataFlows.Items()) {
        const bool atImage = (flow->FROMOBJTYPE == imageKind && flow->FROMID == image.ID) ||
                             (flow->TOOBJTYPE == imageKind && flow->TOID == image.ID);
        shown += flow->PROCESSID == level && atImage;
    }
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    // Across the line from the image to the process; downwards when the two share a centre.
    const double acrossX = length > 0 ? -dy / length : 0.0;
    const double acrossY = length > 0 ? dx / length : 1.0;
    const double offset = 25.0 * (shown - 1);
    return Point{static_cast<int32_t>(std::lround(from.x + dx / 2 + acrossX * offset)),
                 static_cast<int32_t>(std::lround(from.y + dy / 2 + acrossY * offset))};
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
    const TBase* farImage = FindDfdObject(project, kind, farImageId);
    if (const std::optional<Point> free =
            farImage != nullptr ? FreeEndInside(project, *farImage, kind, level) : std::nullopt) {
        (atFromEnd ? image.TOPOSITION : image.FROMPOSITION) = *free;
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
