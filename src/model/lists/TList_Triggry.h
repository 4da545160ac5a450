#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/lists/ListScan.h"
#include "model/lists/TTypedList.h"
#include "model/objects/TTrigger.h"

namespace zentaro {

// The triggers, procedures and views of a model, in one list.
class TList_Triggry : public TTypedList<TTrigger> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_Triggry"; }
    std::string GetXmlElementName() const override { return "LISTTRIGGERS"; }

    // Triggers (TYPE 0) of the entity, enabled or not.
    int32_t CountEntityTriggers(int32_t entityId) const {
        return CountWhere(this, [entityId](const TTrigger& t) { return t.IsTriggerOf(entityId); });
    }
    // Items of that kind (TTrigger::Kind): the enabled ones, or all with includeDisabled.
    int32_t CountOfType(int32_t type, bool includeDisabled) const {
        return CountWhere(this, [=](const TTrigger& t) { return t.TYPE == type && (includeDisabled || t.ENABLED); });
    }
    // The first item of that kind whose NAME equals name exactly; nullptr if none.
    TTrigger* FindByNameAndType(std::string_view name, int32_t type) const {
        return FirstWhere(this, [=](const TTrigger& t) { return t.TYPE == type && t.NAME == name; });
    }
};

}  // namespace zentaro
