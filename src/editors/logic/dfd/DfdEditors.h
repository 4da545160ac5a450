#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

class TBase;
class TDataFlow;
class TDataStore;
class TProces;
class TProjekt;

// The object at the far start (from) or end of a data flow across the levels: the ends of the
// flow's original and of its images in list order, passing over decomposed processes so that an
// image inside one names the real end. A loose end stops the search; nullptr without a result.
const TBase* FindFlowEnd(const TProjekt& model, const TDataFlow& flow, bool from);
// "From terminator %s", "To process %s" ... of that end; empty without one.
std::string FlowEndLabel(const TProjekt& model, const TDataFlow& flow, bool from);

// The data store dialog's entity choices: an empty one (no entity) first, then the model's
// entities by name.
struct EntityChoice {
    std::string name;
    int32_t entityId = 0;
};
std::vector<EntityChoice> DataStoreEntityChoices(const TProjekt& model);
// The choice of the entity; the empty one when no entity has that ID.
int ChoiceOfEntity(const std::vector<EntityChoice>& choices, int32_t entityId);

// The process dialog: turning "Lowest level" on for a process that has a level of its own warns
// that the level will go.
inline constexpr const char* kLowestLevelWarning =
    "Setting specification you would not be able \r\nto split furthermore this process.";
inline constexpr const char* kProcessNameEmpty = "Name is empty.";

// The data-flow table: the original data stores (columns) and processes (rows) in list order,
// each store's entity text and what each process does with each store.
struct DataFlowTable {
    std::vector<const TDataStore*> stores;
    std::vector<const TProces*> processes;
    std::vector<std::string> entities;           // per store: its entity's name, "Error", or empty
    std::vector<std::vector<std::string>> uses;  // [process][store]: "Read", "Write", "Read/Write" or empty
};
DataFlowTable BuildDataFlowTable(const TProjekt& model);

// The process order of one DFD level: its original processes by number, rows swapped by
// dragging, numbered 1 ... n in the shown order by Recalculate.
class ProcessOrder {
public:
    ProcessOrder(TProjekt& model, int32_t level);

    const std::vector<TProces*>& Processes() const { return processes_; }
    // The rows exchange their processes (the rows between stay).
    void Swap(int a, int b);
    // PROCESSNO 1 ... n in the shown order, the number texts of every process renewed, the model
    // modified.
    void Recalculate();

private:
    TProjekt& model_;
    std::vector<TProces*> processes_;
};

}  // namespace zentaro
