/*
 * Keeps named objects in a vector searched from the front, so an earlier item hides a later one of
 * the same name until it is deleted.
 */
#include "scripting/host/TInterfacesList.h"

#include "model/common/Text.h"

namespace zentaro {

void TInterfacesList::AddItem(std::string name, DispatchHandle object, bool global) {
    items_.push_back({std::move(name), std::move(object), global});
}

// The index must be within 0 to Count() - 1; later items move down by one.
void TInterfacesList::DeleteItem(int index) {
    items_.erase(items_.begin() + index);
}

int TInterfacesList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        if (SameTextTrim(items_[i].Name, name)) {
            return i;
        }
    }
    return -1;
}

DispatchHandle TInterfacesList::FindInterface(std::string_view name) const {
    const int index = IndexOfName(name);
    return index < 0 ? DispatchHandle() : items_[index].Intf;
}

}  // namespace zentaro
