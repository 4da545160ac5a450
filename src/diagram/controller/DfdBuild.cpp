/*
 * Draws one process level from scratch: it clears the diagram, then makes shapes for the stores,
 * terminators, processes and flows whose PROCESSID equals the level. Shape pointers taken before a
 * call must not be used after it; look the shapes up again.
 */
#include "diagram/controller/tgraphcontext2.h"
#include "diagram/shapes/tgraph_DataStore.h"
#include "diagram/shapes/tgraph_Proces.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_terminator.h"
#include "project/dfd/DfdObjects.h"

// The data-flow diagram of one process level.
namespace zentaro {

void tgraphcontext2::BuildDfdDiagram(int32_t level) {
    ClearAll();
    SetDirty(true);
    for (const TDataStore* store : project_.DataStores.Items()) {
        if (store->PROCESSID == level) {
            NewGraphObject<tgraph_DataStore>(*this, project_, *store);
        }
    }
    for (const TTerminator* terminator : project_.Terminators.Items()) {
        if (terminator->PROCESSID == level) {
            NewGraphObject<tgraph_terminator>(*this, project_, *terminator);
        }
    }
    for (const TProces* process : project_.Processes.Items()) {
        if (process->PROCESSID == level) {
            NewGraphObject<tgraph_Proces>(*this, project_, *process);
        }
    }
    // Flows come last, so the level's other shapes already exist when a line is made.
    for (const TDataFlow* flow : project_.DataFlows.Items()) {
        if (flow->PROCESSID == level) {
            NewGraphObject<tgraph_dataflow>(*this, project_, *flow);
        }
    }
}

}  // namespace zentaro
