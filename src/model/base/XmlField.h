#pragma once

#include <cstddef>

namespace zentaro {

class TBase;
class TXmlElement;

// One element child of an object's element: ID, NAME, GUID or a field of the class's table;
// other names are ignored. TBase::ReadXmlFields runs it on every child in order, the model-file
// reader on each child as it comes.
void ReadXmlField(TBase& object, const TXmlElement& child);
// The same for the children of one object's element in their order: next (0 before the first)
// lets the class's table find each field at once when they come in the order it writes them.
void ReadXmlField(TBase& object, const TXmlElement& child, size_t& next);

}  // namespace zentaro
