#pragma once

#include <vector>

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

// The rows of a list as their class, in list order.
template <class R>
std::vector<R*> Rows(const TRVList& list) {
    std::vector<R*> rows;
    rows.reserve(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        rows.push_back(&list.As<R>(i));
    }
    return rows;
}

}  // namespace zentaro
