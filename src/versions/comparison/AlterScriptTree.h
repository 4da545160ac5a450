#pragma once

#include <string>
#include <vector>

#include "versions/comparison/ComparisonTree.h"

namespace zentaro {

class TProjZmenaPredek;
class TProjZmeny;

// A node of the alter-script dialog's selection tree: a root, or a changed entity pair whose tick
// is the pair's Selected.
struct AlterScriptNode {
    std::string text;
    ComparePicture picture = ComparePicture::Root;
    TProjZmenaPredek* item = nullptr;  // of an entity node
    std::vector<AlterScriptNode> children;
};

// The roots "Entity", "Triggers", "Procedures", "Views"; under "Entity" every changed entity pair
// in list order. The other roots stay empty: only entities can be ticked.
std::vector<AlterScriptNode> BuildAlterScriptTree(TProjZmeny& changes);

// The user ticked or unticked an entity node: the pair's Selected follows.
void SetTicked(const AlterScriptNode& node, bool ticked);
bool IsTicked(const AlterScriptNode& node);

}  // namespace zentaro
