/*
 * Stores one kind of maker, the one that takes a log: a maker without one is wrapped so that the
 * log is dropped, and Make calls both alike.
 */
#include "scripting/host/RunObjectProviders.h"

#include "model/automation/TZNAO.h"

namespace zentaro {

void RunObjectProviders::Register(std::string name, Maker maker) {
    makers_.Register(std::move(name),
                     [maker = std::move(maker)](TProjekt* model, const RunLog&) { return maker(model); });
}

std::unique_ptr<TZNAO> RunObjectProviders::Make(std::string_view name, TProjekt* model, const RunLog& log) const {
    const LoggingMaker* maker = makers_.Find(name);
    return maker != nullptr ? (*maker)(model, log) : nullptr;
}

}  // namespace zentaro
