#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

class TCompareList;
class TProjZmenaPredek;
class TProjZmeny;

// The pictures of the comparison tree.
enum class ComparePicture { Added = 0, Removed = 1, Changed = 2, PartList = 3, Dictionary = 5, Root = 9 };

// The colours of the comparison's status texts and cells.
enum class CompareColour { None, ButtonFace, Window, Added, Removed, Changed };

// A node of the comparison tree. A root or a part-list node stands for a whole list (for a
// text-object type root, the text objects of that type); an item node for one compared pair; the
// permissions root for the changed rights on the objects both models hold (PermissionChanges).
struct CompareNode {
    enum class Kind { Root, TextObjectRoot, PartList, Item, Permissions };
    Kind kind = Kind::Root;
    std::string text;
    ComparePicture picture = ComparePicture::Root;
    CompareColour colour = CompareColour::None;
    const TCompareList* list = nullptr;      // of a root or a part list
    int32_t textObjectType = 0;              // of a text-object type root
    const TProjZmenaPredek* item = nullptr;  // of an item node
    std::vector<CompareNode> children;
};

// The picture and the status colour of a pair's change; None/Root for an unchanged pair.
ComparePicture PictureOf(const TProjZmenaPredek& item);
CompareColour ColourOf(const TProjZmenaPredek& item);
// "Added", "Removed", "Changed", or empty for an unchanged pair.
std::string StatusText(const TProjZmenaPredek& item);

// The roots "Dictionary", "Tables", "Triggers", "Procedures", "Views" and one per text-object type
// of the new model's database definition (after those five, in the definition's order), each
// holding only the changed pairs of its list; a changed entity holds "Attributes", "Indexes" and
// "Alternate Keys" only where that list has a changed pair. Last, where rights on kept objects
// change, the root "Permissions".
std::vector<CompareNode> BuildComparisonTree(const TProjZmeny& changes);

}  // namespace zentaro
