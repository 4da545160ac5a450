/*
 * Looks up the factory registered under a name and calls it for every request.
 */
#include "scripting/host/ProgramObjects.h"

#include "model/automation/TZNAO.h"

namespace zentaro {

std::unique_ptr<TZNAO> ProgramObjects::Create(std::string_view name) const {
    const Factory* factory = makers_.Find(name);
    return factory != nullptr ? (*factory)() : nullptr;
}

}  // namespace zentaro
