#include "scripting/host/ProgramObjects.h"

#include <algorithm>

#include "model/automation/TZNAO.h"
#include "model/common/Text.h"

namespace zentaro {

void ProgramObjects::Register(std::string name, Factory factory) {
    Unregister(name);
    entries_.push_back({std::move(name), std::move(factory)});
}

void ProgramObjects::Unregister(std::string_view name) {
    std::erase_if(entries_, [&](const Entry& e) { return SameTextTrim(e.name, name); });
}

std::unique_ptr<TZNAO> ProgramObjects::Create(std::string_view name) const {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return SameTextTrim(e.name, name); });
    return found != entries_.end() ? found->factory() : nullptr;
}

}  // namespace zentaro
