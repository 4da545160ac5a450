/*
 * Works out what data flows connect, which processes read or write which data stores, and the
 * numbering of the processes on one level. The lookups and the table only read the model.
 * ProcessOrder changes it, but in two stages: Swap rearranges a private list of pointers, and the
 * model's numbers follow only when Recalculate runs.
 */
#include "editors/logic/dfd/DfdEditors.h"

#include <algorithm>

#include "model/common/Cp1250.h"
#include "model/objects/TEntita.h"
#include "project/dfd/DfdObjects.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

// Goes through the flows that share this flow's master ID, in model order, until one has a usable
// end. An end that is missing or is a decomposed process passes the search on to the next flow: if
// the first ends at a decomposed process and the second at a plain one, the second is the answer.
const TBase* FindFlowEnd(const TProjekt& model, const TDataFlow& flow, bool from) {
    const int32_t masterId = flow.GetMasterId();
    for (const TDataFlow* candidate : model.DataFlows.Items()) {
        if (candidate->GetMasterId() != masterId) {
            continue;
        }
        const int kind = from ? candidate->FROMOBJTYPE : candidate->TOOBJTYPE;
        const int32_t id = from ? candidate->FROMID : candidate->TOID;
        // A loose end settles the question at once; later flows of the same master are not
        // consulted.
        if (kind == TDataFlow::kEndLoose) {
            return nullptr;
        }
        const TBase* end = FindDfdObject(model, kind, id);
        if (end != nullptr && !IsDecomposedProcess(end)) {
            return end;
        }
    }
    return nullptr;
}

std::string FlowEndLabel(const TProjekt& model, const TDataFlow& flow, bool from) {
    const TBase* end = FindFlowEnd(model, flow, from);
    if (end == nullptr) {
        return "";
    }
    // Process is the default wording, kept for whatever is neither a terminator nor a data store.
    const char* kind = "process ";
    if (DfdEndKind(*end) == TDataFlow::kEndTerminator) {
        kind = "terminator ";
    } else if (DfdEndKind(*end) == TDataFlow::kEndDataStore) {
        kind = "data store ";
    }
    return std::string(from ? "From " : "To ") + kind + end->NAME;
}

std::vector<EntityChoice> DataStoreEntityChoices(const TProjekt& model) {
    std::vector<EntityChoice> choices;
    for (const TEntita* entity : model.Entities.Items()) {
        choices.push_back({entity->NAME, entity->ID});
    }
    std::stable_sort(choices.begin(), choices.end(), [](const EntityChoice& a, const EntityChoice& b) {
        return cp1250::CompareText(a.name, b.name) < 0;
    });
    // The blank entry goes in after the sort, so it is sure to stand at index 0, where
    // ChoiceOfEntity expects it.
    choices.insert(choices.begin(), EntityChoice{});
    return choices;
}

int ChoiceOfEntity(const std::vector<EntityChoice>& choices, int32_t entityId) {
    // The search starts at 1 to skip the blank entry, which is also the answer for an ID that is
    // not listed.
    for (size_t i = 1; i < choices.size(); ++i) {
        if (choices[i].entityId == entityId) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

namespace {

// What the process does with the store and its images: 1 reads, 2 writes.
int StoreUse(const TProjekt& model, const TProces& process, const TDataStore& store) {
    // The two directions are separate bits, so one flow each way gives 1 | 2 = 3, and repeated
    // flows change nothing.
    int use = 0;
    for (const TDataStore* image : model.DataStores.Items()) {
        if (image->GetMasterId() != store.ID) {
            continue;
        }
        for (const TDataFlow* flow : model.DataFlows.Items()) {
            if (flow->FROMOBJTYPE == TDataFlow::kEndProcess && flow->FROMID == process.ID &&
                flow->TOOBJTYPE == TDataFlow::kEndDataStore && flow->TOID == image->ID) {
                use |= 2;
            }
            if (flow->TOOBJTYPE == TDataFlow::kEndProcess && flow->TOID == process.ID &&
                flow->FROMOBJTYPE == TDataFlow::kEndDataStore && flow->FROMID == image->ID) {
                use |= 1;
            }
        }
    }
    return use;
}

}  // namespace

DataFlowTable BuildDataFlowTable(const TProjekt& model) {
    DataFlowTable table;
    for (const TDataStore* store : model.DataStores.Items()) {
        if (store->IsMaster()) {
            table.stores.push_back(store);
            const TEntita* entity = store->ENTITYID != 0 ? model.Entities.FindById(store->ENTITYID) : nullptr;
            // No entity gives an empty text, while an ID that matches no entity gives "Error". One
            // entry is added per store, which keeps entities parallel to stores.
            table.entities.push_back(store->ENTITYID == 0 ? "" : entity != nullptr ? entity->NAME : "Error");
        }
    }
    // Indexed by the bits from StoreUse, so the order is fixed: 0 none, 1 read, 2 write, 3 both.
    static const char* const kUses[] = {"", "Read", "Write", "Read/Write"};
    for (const TProces* process : model.Processes.Items()) {
        if (!process->IsMaster()) {
            continue;
        }
        table.processes.push_back(process);
        std::vector<std::string>& row = table.uses.emplace_back();
        // The stores are complete before the first row is built, so each row has one text per
        // store, in the order of table.stores.
        for (const TDataStore* store : table.stores) {
            row.emplace_back(kUses[StoreUse(model, *process, *store)]);
        }
    }
    return table;
}

ProcessOrder::ProcessOrder(TProjekt& model, int32_t level) : model_(model) {
    for (TProces* process : model.Processes.Items()) {
        if (process->IsMaster() && process->PROCESSID == level) {
            processes_.push_back(process);
        }
    }
    // Processes with equal numbers keep their model order, so the starting order is predictable.
    std::stable_sort(processes_.begin(), processes_.end(),
                     [](const TProces* a, const TProces* b) { return a->PROCESSNO < b->PROCESSNO; });
}

void ProcessOrder::Swap(int a, int b) {
    const int count = static_cast<int>(processes_.size());
    // Positions outside the list are ignored, so moving the first row up or the last row down does
    // nothing.
    if (a >= 0 && a < count && b >= 0 && b < count) {
        std::swap(processes_[static_cast<size_t>(a)], processes_[static_cast<size_t>(b)]);
    }
}

void ProcessOrder::Recalculate() {
    for (size_t i = 0; i < processes_.size(); ++i) {
        // Numbers start at 1 and close gaps: 2, 5, 9 become 1, 2, 3.
        processes_[i]->PROCESSNO = static_cast<int32_t>(i + 1);
    }
    // Deeper levels' texts start with the numbers just changed.
    for (TProces* process : model_.Processes.Items()) {
        // This pass needs the final numbers, so it runs after the loop above, and it covers the
        // whole model, not just this level.
        model_.Processes.GetProcessNumber(process->ID, process->NumberText);
    }
    model_.SetModified(true);
}

}  // namespace zentaro
