/*
 * Turns a lazily made outline into a complete tree of plain nodes by visiting each node once, and
 * picks the pictures for attributes and relations.
 */
#include "shell/logic/explorer/ExplorerTree.h"

#include "project/projekt/TProjekt.h"
#include "shell/logic/explorer/ExplorerOutline.h"

namespace zentaro {

namespace {

ExplorerNode Whole(const ExplorerOutline& outline, const ExplorerOutline::Node& node) {
    ExplorerNode whole{outline.Text(node), outline.Image(node), outline.Object(node), {}};
    // Counting comes first because it makes the children that Child then fetches.
    const int count = outline.ChildCount(node);
    whole.children.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        whole.children.push_back(Whole(outline, outline.Child(node, row)));
    }
    return whole;
}

}  // namespace

int AttributeImage(const TAtribut& attribute) {
    const bool foreignKey = attribute.IsForeignKey();
    if (attribute.PK) {
        return foreignKey ? kImagePrimaryForeignKey : kImagePrimaryKey;
    }
    return foreignKey ? kImageForeignKey : kImageAttribute;
}

int RelationImage(const TRelace& relation) {
    return relation.TYPE == TRelace::kIdentifying ? kImageIdentifying : kImageNonIdentifying;
}

// The outline is dropped on return. The nodes keep their own copies of the texts but point to the
// model's objects, so those pointers last only as long as the objects do.
ExplorerNode BuildExplorerTree(const TProjekt& model) {
    const ExplorerOutline outline(model);
    return Whole(outline, outline.Root());
}

}  // namespace zentaro
