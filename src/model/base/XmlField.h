#pragma once

namespace zentaro {

class TBase;
class TXmlElement;

// One element child of an object's element: ID, NAME, GUID or a field of the class's table;
// other names are ignored. TBase::ReadXmlFields runs it on every child in order, the model-file
// reader on each child as it comes.
void ReadXmlField(TBase& object, const TXmlElement& child);

}  // namespace zentaro
