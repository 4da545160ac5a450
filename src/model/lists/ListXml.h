#pragma once

#include <string_view>

namespace zentaro {

class TListCleared;
class TXmlElement;

// For every element child named childName (exactly): a new item (AddNew) filled from it, so a
// stored ID replaces the new one. Afterwards LastId is at least the highest ID read, so new
// items never take a stored ID. The lists that read their own element use it.
void AddItemsFromXml(TListCleared& list, const TXmlElement& element, std::string_view childName);

}  // namespace zentaro
