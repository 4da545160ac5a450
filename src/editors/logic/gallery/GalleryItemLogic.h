#pragma once

#include <string>
#include <vector>

#include "model/common/Text.h"

namespace zentaro {

class TGalerPolozka;
class TSchranka;

// A node of the gallery item's structure tree: an entity (image 0 independent, 1 dependent) with
// its attributes (2 plain, 3 foreign key, 4 primary key, 5 both).
struct FragmentNode {
    std::string name;
    int image = 0;
    std::vector<FragmentNode> children;
};

std::vector<FragmentNode> FragmentStructure(const TSchranka& fragment);

// What the "Gallery Item" dialog edits; written into the item only on OK.
struct GalleryItemTexts {
    std::string name;
    std::string author;
    StringList note;
};

GalleryItemTexts ReadGalleryItem(const TGalerPolozka& item);
void WriteGalleryItem(TGalerPolozka& item, const GalleryItemTexts& texts);

}  // namespace zentaro
