#pragma once

#include <cstdint>
#include <vector>

namespace zentaro {

class TBase;
class TDataFlow;
class TProces;
class TProjekt;

// DFD operations: keep the images of originals consistent when flows are
// made, connected, detached and deleted and when processes are decomposed or deleted.
// Objects are processes, terminators or data stores (data-flow end kinds 1, 2, 3); a flow
// whose image is made in a level of a decomposed process is shown there with its far object.
// A new flow on the level, shown at both ends; the caller attaches the ends afterwards.
TDataFlow* AddDataFlow(TProjekt& project, TBase* fromObject, TBase* toObject, int32_t level);
// Attaches the object to the loose end of a flow whose other end is attached; refuses an image
// process, the object at the other end and a terminator or data store whose other end is no
// original process. Answers 0.
int ConnectDataFlow(TProjekt& project, TDataFlow& flow, TBase& object);
// kind 0: a new flow, shown at both ends; 1: its from end was just attached (shown at the other
// end only when that is an original); 2: its to end was. Answers 0.
int PropagateDataFlow(TProjekt& project, TBase* fromObject, TBase* toObject, int kind, int32_t level, TDataFlow& flow);
// An image of the flow on the level, from (atFromEnd) or to an image of the far object and
// loose at the other end; nothing when the level already shows the flow.
void AddFlowImageToLevel(TProjekt& project, TBase* farObject, int32_t level, bool atFromEnd, TDataFlow& flow);
// The first image of the original of that kind (1, 2, 3) on the level; nullptr otherwise.
TBase* FindObjectImage(const TProjekt& project, int32_t originalId, int kind, int32_t level);
// Shows every flow at the process inside its level; the caller cleared LOWESTLEVEL.
void DecomposeProcess(TProjekt& project, int32_t processId);
// Removes the images the flow made, then loosens that end; false (nothing changed) where the
// end cannot be detached.
bool DetachDataFlowEnd(TProjekt& project, TDataFlow& flow, bool fromEnd);
// The flow's original and all its images, with the image processes at their ends.
void DeleteDataFlow(TProjekt& project, int32_t flowId);
// The object's original and all its images with every flow at them.
void DeleteTerminatorCascade(TProjekt& project, int32_t terminatorId);
void DeleteDataStoreCascade(TProjekt& project, int32_t dataStoreId);
// Refused with a message (false, model unchanged) while a flow ends at the object.
bool DeleteTerminator(TProjekt& project, int32_t terminatorId);
bool DeleteDataStore(TProjekt& project, int32_t dataStoreId);
// Empties the process's subtree (every process below it, images too, and all their levels'
// objects); with deleteSelf also its flows and the process itself.
void DeleteProcess(TProjekt& project, int32_t processId, bool deleteSelf);
// The process (with includeSelf) and the original processes below it, depth first in list order.
void CollectProcessTree(const TProjekt& project, int32_t processId, std::vector<TProces*>& list, bool includeSelf);
// In every level of the process's tree: the images of that flow, the image processes of that
// original.
void DeleteFlowImages(TProjekt& project, int32_t processId, int32_t masterFlowId);
void DeleteProcessImages(TProjekt& project, int32_t processId, int32_t originalId);
// From the last flow to the first: a flow whose FROM end, else whose TO end, is a process the
// model lacks is removed after the warning "dfd name %s id %d parentid %d" (its original's name,
// or its own when the original is gone); afterwards every flow without its original gives
// "Master data flow is missing"; a model without either fault is told so. A removal marks the
// model modified; true when one happened.
inline constexpr const char* kDataFlowsSoundMessage =
    "Every data flow connects existing objects and has its original: nothing was removed.";
bool CheckDataFlows(TProjekt& project);

}  // namespace zentaro
