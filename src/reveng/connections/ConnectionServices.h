#pragma once

#include "model/common/Services.h"
#include "reveng/access/LibraryLoader.h"

namespace zentaro::reveng {

class DbisamEngine;
class DbisamLoginPrompt;

// What the connection kinds reach outside themselves: the client libraries, the user, and the
// DBISAM engine with its table-password dialog where the program has them.
struct ConnectionServices {
    access::LibraryLoader& loader;
    UiPrompt& prompt;
    DbisamEngine* dbisam = nullptr;            // none: the DBISAM kinds cannot connect
    DbisamLoginPrompt* dbisamLogin = nullptr;  // none: a table password cannot be asked for
};

}  // namespace zentaro::reveng
