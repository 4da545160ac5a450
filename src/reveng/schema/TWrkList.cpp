/*
 * Finds a record by a linear scan over the IDs and writes the whole list as one XML section.
 */
#include "reveng/schema/TWrkList.h"

namespace zentaro {

TReTable* TWrkList::FindById(std::string_view id) const {
    for (int i = 0; i < Count(); ++i) {
        if (At(i).ID == id) {
            return &At(i);
        }
    }
    return nullptr;
}

void TWrkList::WriteXml(StringList& lines, std::string_view section) const {
    // The section name goes in unescaped, so it must already be a valid XML element name.
    lines.push_back("<" + std::string(section) + ">");
    ForEach([&lines](const TReTable& record) { record.WriteXmlElement(lines); });
    lines.push_back("</" + std::string(section) + ">");
}

}  // namespace zentaro
