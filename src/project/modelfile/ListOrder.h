#pragma once

#include <cstdint>
#include <vector>

#include "model/common/Text.h"

namespace zentaro {

class TListCleared;
class TProjekt;
class TXmlElement;

// The XML model file nests many objects under what they belong to, so reading it back groups
// them that way; the binary file keeps each list's own order. The "LISTORDER" element (after the
// specified content, so other readers pass over it) records the IDs of each nested list in list
// order, and the reader puts the lists back into that order.
// The "LISTORDER" element's lines.
void WriteListOrder(TProjekt& model, StringList& lines);
// Sorts each list named in the element by the position of its items' IDs there (stable; items
// whose ID is not named keep their order after the named ones). Parts that are no integer are
// passed over: the element only restores an order, it never decides what the model holds.
void ApplyListOrder(TProjekt& model, const TXmlElement& element);
// The same for one list and its IDs.
void RestoreOrder(TListCleared& list, const std::vector<int32_t>& ids);

}  // namespace zentaro
