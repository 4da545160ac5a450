/*
 * Appends a run's items in call order without looking for duplicate names; an engine item carries
 * no object, only its mark.
 */
#include "scripting/runner/ScriptObjects.h"

#include "model/automation/TZNAO.h"

namespace zentaro {

void ScriptObjects::Name(std::string name, const TZNAO* object, bool global) {
    items_.push_back({std::move(name), object, false, global});
}

void ScriptObjects::NameEngine(std::string name) {
    items_.push_back({std::move(name), nullptr, true, false});
}

}  // namespace zentaro
