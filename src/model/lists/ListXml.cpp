#include "model/lists/ListXml.h"

#include <algorithm>
#include <limits>

#include "model/lists/TListCleared.h"
#include "model/xml/XmlElement.h"

namespace zentaro {

void AddItemsFromXml(TListCleared& list, const TXmlElement& element, std::string_view childName) {
    int32_t highestRead = std::numeric_limits<int32_t>::min();
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TXmlElement& child = *element.Child(i);
        if (child.GetKind() == TXmlElement::kElement && child.Name() == childName) {
            TBase* item = list.AddNew();
            item->ReadXmlFields(child);
            highestRead = std::max(highestRead, item->ID);
        }
    }
    // The stored IDs replaced the new ones after NextId counted them out; raising only once all
    // are read keeps the IDs that children without one got in sequence.
    list.RaiseLastId(highestRead);
}

}  // namespace zentaro
