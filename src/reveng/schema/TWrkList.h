#pragma once

#include <string_view>

#include "model/common/Text.h"
#include "reveng/common/OwningRecordList.h"
#include "reveng/schema/TReTable.h"

namespace zentaro {

// One of the schema's record lists: owns its records, in the order they were added.
class TWrkList : public OwningRecordList<TReTable> {
public:
    // The first record whose ID equals id exactly (case and blanks count); nullptr when none.
    TReTable* FindById(std::string_view id) const;
    // One dump section: "<section>", every record's element, "</section>".
    void WriteXml(StringList& lines, std::string_view section) const;
};

}  // namespace zentaro
