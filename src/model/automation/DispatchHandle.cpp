#include "model/automation/DispatchHandle.h"

#include "model/automation/TZNAO.h"

namespace zentaro {

DispResult DispatchHandle::GetIDsOfNames(const std::vector<std::string>& names, DispId& id) const {
    TZNAO* object = Get();
    if (object == nullptr) {
        id = kDispIdUnknown;
        return DispResult::Exception(kObjectGoneMessage);
    }
    return object->GetIDsOfNames(names, id);
}

DispResult DispatchHandle::Invoke(DispId id, uint16_t flags, const std::vector<Variant>& args,
                                  bool resultWanted) const {
    TZNAO* object = Get();
    if (object == nullptr) {
        return DispResult::Exception(kObjectGoneMessage);
    }
    return object->Invoke(id, flags, args, resultWanted);
}

}  // namespace zentaro
