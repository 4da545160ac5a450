#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/automation/TZNAO.h"
#include "scripting/objects/TCustomList.h"

namespace zentaro {

// The script object "ObjectLists": makes the script-defined lists of a run or dialog. Clear takes
// the lists out of view only; every list it made lives until the factory goes.
class TCustomListFactory : public TZNAO2 {
public:
    explicit TCustomListFactory(UiPrompt& prompt) : prompt_(prompt) {}

    const char* ClassName() const override { return "TCustomListFactory"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    TCustomList& New();
    void Clear() { visible_.clear(); }
    int32_t Count() const { return static_cast<int32_t>(visible_.size()); }
    TCustomList& List(int32_t index) const;
    // The first visible list of exactly that name; nullptr when none.
    TCustomList* GetList(const std::string& name) const;

private:
    UiPrompt& prompt_;
    std::vector<TCustomList*> visible_;
    std::vector<std::unique_ptr<TCustomList>> owned_;
};

}  // namespace zentaro
