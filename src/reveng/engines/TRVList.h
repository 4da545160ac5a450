#pragma once

#include "reveng/common/OwningRecordList.h"

namespace zentaro {

// One catalogue row as a dedicated reverse-engineering engine reads it; each engine derives its
// row classes from it.
class TRVRecord {
public:
    virtual ~TRVRecord() = default;
};

// The rows of one catalogue table or rowset in the order the query returned them, each under the
// name a check list shows (table, column or constraint name, or empty). The list owns the rows.
class TRVList : public OwningRecordList<TRVRecord> {};

}  // namespace zentaro
