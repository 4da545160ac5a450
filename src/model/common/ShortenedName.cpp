/*
 * Builds a name from its parts after working out how many bytes the table and the columns may
 * keep.
 */
#include "model/common/ShortenedName.h"

#include "model/common/Cp1250.h"

namespace zentaro {

std::string ShortenedName(std::string_view table, std::string_view columns, std::string_view label, size_t limit) {
    const size_t overhead = cp1250::Utf8Size(label) + 1 + (columns.empty() ? 0 : 1);
    // The sizes are unsigned: a limit below the overhead must give 0, not wrap round.
    const size_t room = limit > overhead ? limit - overhead : 0;
    size_t tableBytes = cp1250::Utf8Size(table);
    size_t columnBytes = cp1250::Utf8Size(columns);
    while (tableBytes + columnBytes > room) {
        // On a tie the columns lose the byte: 10 and 6 bytes with room for 12 end as 6 and 6.
        if (tableBytes > columnBytes) {
            --tableBytes;
        } else {
            --columnBytes;
        }
    }
    std::string name(cp1250::Utf8Prefix(table, tableBytes));
    if (!columns.empty()) {
        name += '_';
        name += cp1250::Utf8Prefix(columns, columnBytes);
    }
    name += '_';
    name += label;
    return name;
}

}  // namespace zentaro
