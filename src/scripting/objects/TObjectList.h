#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/automation/TZNAO.h"

namespace zentaro {

inline constexpr const char* kIndexOutOfRangeMessage = "Index out of range";

// A script's list of named objects ("IInterfaceList", made by SysUtils.DefineInterfaceList).
// Names compare without regard to case (the Windows-1250 case table) for sorting, searching and
// the duplicate test of a sorted list. Entries hold weak handles.
class TObjectList : public TZNAO2 {
public:
    struct Entry {
        std::string name;
        DispatchHandle object;
    };

    const char* ClassName() const override { return "TObjectList"; }
    std::string GetInterfaceName() const override { return "IInterfaceList"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    // The index of the new entry; on a sorted list a name already there is not added again and
    // its index is answered.
    int32_t AddInterface(const std::string& name, DispatchHandle object);
    // Setting true sorts the list and keeps it sorted.
    void SetSorted(bool sorted);
    bool Sorted() const { return sorted_; }
    // Setting true re-orders an unsorted list by exact (byte) comparison; nothing else depends on
    // the flag, and setting false leaves the order.
    void SetCaseSensitive(bool caseSensitive);
    bool CaseSensitive() const { return caseSensitive_; }
    // By halving: the index of the name, else where it would be inserted (for sorted lists).
    int32_t Find(std::string_view name) const;
    void Clear() { entries_.clear(); }
    // Raise "Index %d out of range %d..%d" and "Index out of range".
    const DispatchHandle& GetInterface(int32_t index) const;
    const std::string& GetInterfaceId(int32_t index) const;

private:
    // The position of the name by halving; found tells whether the entry there has it.
    int32_t Search(std::string_view name, bool& found) const;

    std::vector<Entry> entries_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
};

}  // namespace zentaro
