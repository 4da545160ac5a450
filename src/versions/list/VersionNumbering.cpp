#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "versions/list/ParentWalk.h"
#include "versions/list/TListVerze.h"

// The numbering rules of the version list.
namespace zentaro {

void TListVerze::AssignNumber(TVerze& version, bool newLine, int32_t startNumber) {
    if (version.IDPARENT == 0) {
        version.LEVEL = 0;
        version.VERMAJOR = startNumber;
        version.VERMINOR = 0;
        version.NEWVERNUM = startNumber;
        version.VERFULL = GetFullVersionText(version);
        return;
    }
    // Versions that start a new line never count as branches of their parent.
    int32_t level = -1;
    int32_t branch = 0;
    for (const TVerze* other : Items()) {
        if (other == &version || other->IDPARENT != version.IDPARENT || other->NEWVERNUM != 0) {
            continue;
        }
        level = std::max(level, other->LEVEL);
        if (other->LEVEL > 0) {
            branch = std::max(branch, other->VERMAJOR);
        }
    }
    version.LEVEL = level + 1;
    if (newLine) {
        version.NEWVERNUM = MaxNewVersionNumber() + 1;
        version.VERMAJOR = version.NEWVERNUM;
        version.VERMINOR = 0;
    } else if (version.LEVEL > 0) {
        version.VERMAJOR = branch + 1;
    } else {
        // A parent the list lacks counts as 0.0.
        const TVerze* parent = FindById(version.IDPARENT);
        version.VERMAJOR = parent != nullptr ? parent->VERMAJOR : 0;
        version.VERMINOR = (parent != nullptr ? parent->VERMINOR : 0) + 1;
    }
    version.VERFULL = GetFullVersionText(version);
    Changed = true;
}

std::string TListVerze::GetFullVersionText(const TVerze& version) const {
    std::string text = version.GetVersionText();
    if (version.NEWVERNUM != 0) {
        return text;
    }
    ParentWalk walk(*this, version);
    for (;;) {
        const TVerze& current = walk.Current();
        if (!walk.Up()) {
            break;
        }
        const TVerze& parent = walk.Current();
        if (current.LEVEL > 0) {
            text = parent.GetVersionText() + "." + text;
        }
        if (parent.NEWVERNUM != 0) {
            break;
        }
    }
    return text;
}

bool TListVerze::IsLeaf(int32_t id) const {
    return std::none_of(begin(), end(), [id](const TBase* v) { return static_cast<const TVerze*>(v)->IDPARENT == id; });
}

int32_t TListVerze::MaxNewVersionNumber() const {
    int32_t highest = 0;
    for (const TVerze* version : Items()) {
        highest = std::max(highest, version->NEWVERNUM);
    }
    return highest;
}

bool TListVerze::IsAncestor(int32_t ancestorId, int32_t versionId) const {
    const TVerze* version = FindById(versionId);
    if (version == nullptr) {
        return false;
    }
    ParentWalk walk(*this, *version);
    do {
        if (walk.Current().IDPARENT == ancestorId) {
            return true;
        }
    } while (walk.Up());
    return false;
}

int TListVerze::Relation(int32_t a, int32_t b) const {
    if (IsAncestor(a, b)) {
        return 0;
    }
    return IsAncestor(b, a) ? 1 : 2;
}

StringList TListVerze::FindLinkWarnings(int firstIndex) const {
    // The version FindById finds for each ID; a walk up the parents takes these.
    std::unordered_map<int32_t, const TVerze*> byId;
    for (const TVerze* version : Items()) {
        byId.emplace(version->ID, version);
    }
    const auto parentOf = [&byId](const TVerze& version) -> const TVerze* {
        const auto found = version.IDPARENT != 0 ? byId.find(version.IDPARENT) : byId.end();
        return found != byId.end() ? found->second : nullptr;
    };
    // Each version walked once: a walk that comes back to a version of its own marks a loop.
    std::unordered_set<const TVerze*> onLoop;
    std::unordered_map<const TVerze*, bool> finished;
    std::vector<const TVerze*> walk;
    for (const auto& [id, start] : byId) {
        walk.clear();
        const TVerze* at = start;
        while (at != nullptr && !finished.contains(at)) {
            finished.emplace(at, false);
            walk.push_back(at);
            at = parentOf(*at);
        }
        if (at != nullptr && !finished.at(at)) {
            onLoop.insert(std::find(walk.begin(), walk.end(), at), walk.end());
        }
        for (const TVerze* passed : walk) {
            finished[passed] = true;
        }
    }
    StringList warnings;
    for (int i = firstIndex; i < Count(); ++i) {
        const TVerze& version = *GetItem(i);
        if (version.IDPARENT != 0 && !byId.contains(version.IDPARENT)) {
            warnings.push_back(Format("Version %s (ID %d) was saved from version ID %d, which is not in the list.",
                                      version.VERFULL.c_str(), version.ID, version.IDPARENT));
        } else if (onLoop.contains(&version)) {
            warnings.push_back(Format("Version %s (ID %d) is its own ancestor.", version.VERFULL.c_str(), version.ID));
        }
    }
    return warnings;
}

}  // namespace zentaro
