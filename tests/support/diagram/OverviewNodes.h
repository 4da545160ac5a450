#pragma once

#include <stdexcept>
#include <string>

#include "diagram/tree/OverviewTree.h"

namespace zentaro::testing {

// The first node with that text at or below the node, in tree order; nullptr for none.
inline const OverviewNode* FindNodeText(const OverviewNode& node, const std::string& text) {
    if (node.text == text) {
        return &node;
    }
    for (const auto& child : node.children) {
        if (const OverviewNode* found = FindNodeText(*child, text)) {
            return found;
        }
    }
    return nullptr;
}

// The first node of the tree with that text; throws when there is none.
inline const OverviewNode& NodeText(const OverviewTree& tree, const std::string& text) {
    for (const auto& root : tree.Roots()) {
        if (const OverviewNode* found = FindNodeText(*root, text)) {
            return *found;
        }
    }
    throw std::runtime_error("no node " + text);
}

}  // namespace zentaro::testing
