#pragma once

#include <string_view>

#include "project/dfd/DataFlowOperations.h"
#include "project/dfd/DfdObjects.h"
#include "support/project/ModelBuilder.h"

// A model for the DFD operations: processes that are decomposed unless made lowest-level, flows
// made by the project's own operation, and random positions of loose ends from queued numbers.
namespace zentaro::testing {

struct DfdModel : TestProject {
    DfdModel() { global.rng.values = {5, 7, 11, 13, 17, 19, 23, 29}; }

    TProces& Decomposed(std::string_view name, int32_t level = 0) {
        TProces& process = build.Process(name, level);
        process.LOWESTLEVEL = false;
        return process;
    }
    TProces& Lowest(std::string_view name, int32_t level = 0) {
        TProces& process = build.Process(name, level);
        process.LOWESTLEVEL = true;
        return process;
    }

    // A flow made as the diagram makes it: the project's operation, then both ends attached.
    TDataFlow& Flow(TBase& from, TBase& to, int32_t level = 0) {
        TDataFlow& flow = *AddDataFlow(model, &from, &to, level);
        flow.FROMOBJTYPE = DfdEndKind(from);
        flow.FROMID = from.ID;
        flow.TOOBJTYPE = DfdEndKind(to);
        flow.TOID = to.ID;
        return flow;
    }

    // The flows, processes, terminators and data stores on a level.
    template <class TList>
    static int OnLevel(const TList& list, int32_t level) {
        int count = 0;
        for (const auto* object : list.Items()) {
            count += object->PROCESSID == level;
        }
        return count;
    }
    template <class TList>
    static auto* FirstOnLevel(const TList& list, int32_t level) {
        for (auto* object : list.Items()) {
            if (object->PROCESSID == level) {
                return object;
            }
        }
        return static_cast<decltype(list.GetItem(0))>(nullptr);
    }
};

}  // namespace zentaro::testing
