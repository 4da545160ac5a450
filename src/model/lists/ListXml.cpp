#include "model/lists/ListXml.h"

#include "model/lists/TListCleared.h"
#include "model/xml/XmlElement.h"

namespace zentaro {

void AddItemsFromXml(TListCleared& list, const TXmlElement& element, std::string_view childName) {
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TXmlElement& child = *element.Child(i);
        if (child.GetKind() == TXmlElement::kElement && child.Name() == childName) {
            list.AddNew()->ReadXmlFields(child);
        }
    }
}

}  // namespace zentaro
