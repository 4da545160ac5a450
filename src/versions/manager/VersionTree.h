#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

class TListVerze;
class TVerze;

// The pictures of the manager's tree.
enum class VersionPicture { Version = 0, CheckedOut = 4, Modified = 7, LineStart = 8, None = -1 };

// One node of the version tree: a version with its look, its children and whether it is expanded.
struct VersionNode {
    int32_t versionId = 0;
    std::string text;
    VersionPicture picture = VersionPicture::Version;
    VersionPicture state = VersionPicture::None;
    bool expanded = true;
    std::vector<VersionNode> children;
};

// How the tree orders the versions: 0 in creation order, 1 the reverse, 2 as the versions descend
// from each other.
enum class VersionSortMode { ChronoAsc = 0, ChronoDesc = 1, ByVersion = 2 };

// The version starts a line of numbers: a new version line, or the first version of a project
// started at 0.0.
bool StartsLine(const TVerze& version);
// The node's text and pictures from its version.
void SetNodeLook(VersionNode& node, const TVerze& version);

// The tree of the list in that order; with newBranch, sort mode 2 puts every version that starts a
// line at the root. Under each node, its children in list order. A version whose parent is missing
// (or lies on a loop of parents) is a root, so every version appears exactly once. A node is
// expanded unless collapsing is enabled and its version was stored collapsed.
std::vector<VersionNode> BuildVersionTree(const TListVerze& list, VersionSortMode mode, bool newBranch,
                                          bool collapseEnabled);

// The node of the version, or nullptr.
VersionNode* FindNode(std::vector<VersionNode>& nodes, int32_t versionId);
// Each node in depth-first order.
template <class Fn>
void ForEachNode(std::vector<VersionNode>& nodes, const Fn& fn) {
    for (VersionNode& node : nodes) {
        fn(node);
        ForEachNode(node.children, fn);
    }
}

}  // namespace zentaro
