#pragma once

#include <unordered_set>

#include "versions/list/TListVerze.h"

namespace zentaro {

// A walk from a version up through its parents. It ends at parent 0, at a parent the list lacks
// and at a version it has already passed, so a damaged file can neither make it read a missing
// record nor run for ever.
class ParentWalk {
public:
    enum class End { None, Root, MissingParent, Loop };

    ParentWalk(const TListVerze& list, const TVerze& start) : list_(list), current_(&start) { passed_.insert(&start); }

    const TVerze& Current() const { return *current_; }
    // Moves to the parent; false (with Ended telling why) when the walk ends here.
    bool Up() {
        if (current_->IDPARENT == 0) {
            end_ = End::Root;
            return false;
        }
        const TVerze* parent = list_.FindById(current_->IDPARENT);
        if (parent == nullptr) {
            end_ = End::MissingParent;
            return false;
        }
        if (!passed_.insert(parent).second) {
            end_ = End::Loop;
            repeated_ = parent;
            return false;
        }
        current_ = parent;
        return true;
    }
    End Ended() const { return end_; }
    // The version met a second time when the walk ended in a loop.
    const TVerze* Repeated() const { return repeated_; }

private:
    const TListVerze& list_;
    const TVerze* current_;
    const TVerze* repeated_ = nullptr;
    End end_ = End::None;
    std::unordered_set<const TVerze*> passed_;
};

}  // namespace zentaro
