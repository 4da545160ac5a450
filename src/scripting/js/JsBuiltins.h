#pragma once

#include "duktape.h"

namespace zentaro::js {

// Array.prototype.sort without a compare function compares through a native function of ours, as
// the language's own comparison does: every comparison is then a call, which the execution check
// sees, so a sort of a large array ends with the run's time limit like any other long built-in.
// The original sort is kept in the global stash.
void InstallCheckedSort(duk_context* ctx);

}  // namespace zentaro::js
