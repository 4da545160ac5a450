#pragma once

#include <vector>

#include "model/base/FieldTable.h"
#include "model/xml/XmlPlainTags.h"

namespace zentaro {

// The plain tags of a class's fields by XmlFieldReader::ExpectedAt's places (the frame's fields,
// then the table's entries), made once per class.
class XmlFieldTags {
public:
    explicit XmlFieldTags(const FieldTable* table);

    const XmlPlainTags& At(int at) const { return tags_[static_cast<size_t>(at)]; }

private:
    std::vector<XmlPlainTags> tags_;
};

}  // namespace zentaro
