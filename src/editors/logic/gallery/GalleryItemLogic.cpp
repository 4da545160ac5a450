/*
 * Turns a gallery fragment into a two-level tree of entities and their attributes, and carries an
 * item's texts to and from the dialog's plain struct.
 */
#include "editors/logic/gallery/GalleryItemLogic.h"

#include "project/gallery/TGalerPolozka.h"

namespace zentaro {

namespace {

int AttributeImage(const TAtribut& attribute) {
    // The two flags select one of four images: a primary key that is also a foreign key gives 5, a
    // foreign key alone 3.
    const bool foreign = attribute.IsForeignKey();
    if (attribute.PK) {
        return foreign ? 5 : 4;
    }
    return foreign ? 3 : 2;
}

}  // namespace

std::vector<FragmentNode> FragmentStructure(const TSchranka& fragment) {
    std::vector<FragmentNode> nodes;
    for (const TEntita* entity : fragment.CopiedEntities.Items()) {
        FragmentNode node{entity->NAME, entity->DEPENDENT ? 1 : 0, {}};
        // The fragment keeps the attributes of all its entities in one list, so each entity picks
        // its own by ENTITYID, in list order.
        for (const TAtribut* attribute : fragment.CopiedAttributes.Items()) {
            if (attribute->ENTITYID == entity->ID) {
                node.children.push_back({attribute->NAME, AttributeImage(*attribute), {}});
            }
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

GalleryItemTexts ReadGalleryItem(const TGalerPolozka& item) {
    return {item.NAME, item.AUTHOR, item.DESCRIPTION};
}

void WriteGalleryItem(TGalerPolozka& item, const GalleryItemTexts& texts) {
    item.NAME = texts.name;
    item.AUTHOR = texts.author;
    item.DESCRIPTION = texts.note;
}

}  // namespace zentaro
