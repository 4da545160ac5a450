#include "shell/design/DesignEntries.h"

namespace zentaro {

DesignEntries& DesignDialogs() {
    static DesignEntries entries;
    return entries;
}

}  // namespace zentaro
