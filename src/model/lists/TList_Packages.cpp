/*
 * Fills the package list from the PACKAGE children of an element.
 */
#include "model/lists/TList_Packages.h"

#include "model/lists/ListXml.h"

namespace zentaro {

void TList_Packages::ReadXml(const TXmlElement& element) {
    AddItemsFromXml(*this, element, "PACKAGE");
}

}  // namespace zentaro
