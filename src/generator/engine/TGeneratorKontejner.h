#pragma once

#include <vector>

#include "model/automation/DispatchHandle.h"

namespace zentaro {

class TEntita;

// The tables to generate, in the order the owner added them. The entities stay the model's; one
// deleted meanwhile (by a script macro) drops out.
class TGeneratorKontejner {
public:
    void Add(TEntita& entity);
    void Clear() { entities_.clear(); }
    // The living entities in order.
    std::vector<TEntita*> Entities() const;

private:
    std::vector<DispatchHandle> entities_;
};

}  // namespace zentaro
