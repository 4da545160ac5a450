#pragma once

#include <string>
#include <vector>

namespace zentaro {

class TAtribut;
class TBase;
class TProjekt;
class TRelace;

// Pictures of the explorer's tree, as indexes into its image list.
enum ExplorerImage : int {
    kImageNone = -1,
    kImageFolder = 0,
    kImagePrimaryForeignKey = 1,
    kImagePrimaryKey = 2,
    kImageForeignKey = 3,
    kImageAttribute = 4,
    kImageDictionary = 6,
    kImagePage = 7,
    kImageEntity = 8,
    kImageDependentEntity = 9,
    kImageIdentifying = 10,
    kImageNonIdentifying = 11,
    kImageProject = 13,
};

// One node of the explorer's tree: its text, picture and the model object it stands for (none
// for group and property nodes).
struct ExplorerNode {
    std::string text;
    int image = kImageNone;
    TBase* object = nullptr;
    std::vector<ExplorerNode> children;
};

int AttributeImage(const TAtribut& attribute);
int RelationImage(const TRelace& relation);

// The whole tree of the model under its root "Project": properties, dictionary, entities with
// their parts, attributes, indexes and relationships.
ExplorerNode BuildExplorerTree(const TProjekt& model);

}  // namespace zentaro
