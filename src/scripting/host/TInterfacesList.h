#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/automation/DispatchHandle.h"

namespace zentaro {

// One named object: the name as the caller gave it, the object (weak), and whether its members are
// globals of the script.
struct TInterfaceItem {
    std::string Name;
    DispatchHandle Intf;
    bool Global = false;
};

// Named objects in insertion order. Names are not unique (no test on insertion); a lookup answers
// the first item whose name matches trimmed and without regard to case.
class TInterfacesList {
public:
    void AddItem(std::string name, DispatchHandle object, bool global);
    void DeleteItem(int index);
    void Clear() { items_.clear(); }
    // -1 when absent.
    int IndexOfName(std::string_view name) const;
    // The object of the first item of that name; a null handle when absent.
    DispatchHandle FindInterface(std::string_view name) const;

    int Count() const { return static_cast<int>(items_.size()); }
    const TInterfaceItem& Item(int index) const { return items_.at(index); }

private:
    std::vector<TInterfaceItem> items_;
};

}  // namespace zentaro
