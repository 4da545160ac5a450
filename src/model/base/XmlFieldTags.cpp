/*
 * Lists the tags so that a place from ExpectedAt indexes them directly: 0 to 2 are NAME, ID and
 * GUID, 3 the table's first entry.
 */
#include "model/base/XmlFieldTags.h"

#include "model/base/XmlFieldReader.h"

namespace zentaro {

XmlFieldTags::XmlFieldTags(const FieldTable* table) {
    for (const std::string_view name : XmlFieldReader::kFrameFields) {
        tags_.emplace_back(name);
    }
    if (table == nullptr) {
        return;
    }
    for (const XmlField& field : table->XmlFields()) {
        tags_.emplace_back(field.name);
    }
}

}  // namespace zentaro
