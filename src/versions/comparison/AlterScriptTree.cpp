#include "versions/comparison/AlterScriptTree.h"

#include "versions/compare/TProjZmeny.h"

namespace zentaro {

std::vector<AlterScriptNode> BuildAlterScriptTree(TProjZmeny& changes) {
    std::vector<AlterScriptNode> roots;
    for (const char* caption : {"Entity", "Triggers", "Procedures", "Views"}) {
        roots.push_back({caption, ComparePicture::Root, nullptr, {}});
    }
    for (int i = 0; i < changes.Entities.Count(); ++i) {
        TProjZmenaPredek* item = changes.Entities.GetItem(i);
        if (item->IsChanged()) {
            roots.front().children.push_back({item->GetName(), PictureOf(*item), item, {}});
        }
    }
    return roots;
}

void SetTicked(const AlterScriptNode& node, bool ticked) {
    if (node.item != nullptr) {
        node.item->Selected = ticked;
    }
}

bool IsTicked(const AlterScriptNode& node) {
    return node.item != nullptr && node.item->Selected;
}

}  // namespace zentaro
