#pragma once

#include <cstdint>
#include <string>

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
};

}  // namespace zentaro
