#include "scripting/host/RunObjectProviders.h"

#include "model/automation/TZNAO.h"

namespace zentaro {

std::unique_ptr<TZNAO> RunObjectProviders::Make(std::string_view name, TProjekt* model) const {
    const Maker* maker = makers_.Find(name);
    return maker != nullptr ? (*maker)(model) : nullptr;
}

}  // namespace zentaro
