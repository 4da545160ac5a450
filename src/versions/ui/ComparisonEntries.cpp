/*
 * Keeps one set of dialog slots, made empty on first use.
 */
#include "versions/ui/ComparisonEntries.h"

namespace zentaro {

ComparisonEntries& ComparisonDialogs() {
    static ComparisonEntries entries;
    return entries;
}

}  // namespace zentaro
