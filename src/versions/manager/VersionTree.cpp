/*
 * Turns a version list into the nodes of the manager's tree, either as one flat level in list
 * order or reversed, or nested by parent id. A builder made for a single call holds the index of
 * children and the ids already placed, and a recursive walk copies each version's look into nodes
 * held by value. The finished tree keeps ids instead of pointers to versions, and FindNode leads
 * from an id back to its node.
 */
#include "versions/manager/VersionTree.h"

#include <algorithm>
#include <map>
#include <set>

#include "versions/list/TListVerze.h"

namespace zentaro {

namespace {

class VersionTreeBuilder {
public:
    VersionTreeBuilder(const TListVerze& list, bool newBranch, bool collapseEnabled)
        : list_(list), newBranch_(newBranch), collapseEnabled_(collapseEnabled) {}

    VersionNode Node(const TVerze& version) const {
        VersionNode node;
        node.versionId = version.ID;
        SetNodeLook(node, version);
        node.expanded = !collapseEnabled_ || !version.TREENODECOLLAPSED;
        return node;
    }

    std::vector<VersionNode> Flat(bool reverse) const {
        std::vector<VersionNode> nodes;
        for (const TVerze* version : list_.Items()) {
            nodes.push_back(Node(*version));
        }
        if (reverse) {
            std::reverse(nodes.begin(), nodes.end());
        }
        return nodes;
    }

    // Runs once per builder: visited_ is not cleared, so a second run would skip the children as
    // already placed.
    std::vector<VersionNode> Descent() {
        for (const TVerze* version : list_.Items()) {
            if (!IsRoot(*version)) {
                // Roots are left out of the index; otherwise a line start put at the root by
                // newBranch would also hang below its parent.
                children_[version->IDPARENT].push_back(version);
            }
        }
        std::vector<VersionNode> roots;
        for (const TVerze* version : list_.Items()) {
            if (IsRoot(*version)) {
                roots.push_back(Walk(*version));
            }
        }
        // Versions on a loop of parents are reached from no root.
        for (const TVerze* version : list_.Items()) {
            // With 5 and 6 as each other's parent, the walk from 5 takes 6 as its child, so only 5
            // becomes a root.
            if (!visited_.contains(version->ID)) {
                roots.push_back(Walk(*version));
            }
        }
        return roots;
    }

private:
    bool IsRoot(const TVerze& version) const {
        return version.IDPARENT == 0 || list_.FindById(version.IDPARENT) == nullptr ||
               (newBranch_ && StartsLine(version));
    }

    VersionNode Walk(const TVerze& version) {
        // Marked before the children are walked, which ends the recursion on a loop of parents.
        visited_.insert(version.ID);
        VersionNode node = Node(version);
        if (const auto it = children_.find(version.ID); it != children_.end()) {
            for (const TVerze* child : it->second) {
                if (!visited_.contains(child->ID)) {
                    node.children.push_back(Walk(*child));
                }
            }
        }
        return node;
    }

    const TListVerze& list_;
    bool newBranch_;
    bool collapseEnabled_;
    std::map<int32_t, std::vector<const TVerze*>> children_;
    std::set<int32_t> visited_;
};

}  // namespace

bool StartsLine(const TVerze& version) {
    return version.NEWVERNUM != 0 || version.GetVersionText() == "0.0";
}

void SetNodeLook(VersionNode& node, const TVerze& version) {
    node.text = version.GetCaption();
    node.picture = StartsLine(version) ? VersionPicture::LineStart : VersionPicture::Version;
    if (!version.IsCheckedOut) {
        node.state = VersionPicture::None;
    } else {
        node.state = version.IsModified ? VersionPicture::Modified : VersionPicture::CheckedOut;
    }
}

std::vector<VersionNode> BuildVersionTree(const TListVerze& list, VersionSortMode mode, bool newBranch,
                                          bool collapseEnabled) {
    VersionTreeBuilder builder(list, newBranch, collapseEnabled);
    if (mode == VersionSortMode::ByVersion) {
        return builder.Descent();
    }
    return builder.Flat(mode == VersionSortMode::ChronoDesc);
}

// The pointer leads into the given vectors, so it is valid only until they are changed or rebuilt.
VersionNode* FindNode(std::vector<VersionNode>& nodes, int32_t versionId) {
    for (VersionNode& node : nodes) {
        if (node.versionId == versionId) {
            return &node;
        }
        if (VersionNode* found = FindNode(node.children, versionId)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace zentaro
