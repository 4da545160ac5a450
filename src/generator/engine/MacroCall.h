#pragma once

#include <string>
#include <string_view>

#include "model/common/Text.h"

namespace zentaro {

// A macro call split into its name and raw argument texts (nothing evaluated).
struct MacroCall {
    std::string name;
    StringList args;
};

// The call text runs from the name to the bracket that closes its "(": the delimiter quotes
// brackets and commas (and stays in the argument), a "," at the call's own level separates two
// arguments and belongs to neither, and "()" is one empty argument. Double quotes quote nothing.
MacroCall SplitMacroCall(std::string_view call, char delimiter);

}  // namespace zentaro
